// The simplest transitions: the cut, the uniform cross-fade and the four pushes.
#pragma once

#include "fadrix/transition.h"
#include "fadrix/transition_alpha.h"

// Shows image B from the first frame on.
class CTransitionNone : public CTransition {
public:
    explicit CTransitionNone(int id) : CTransition(id) {}
    int GetTransitionName(char* buffer, unsigned int size) override;
    void Transition(int k, CxImage* output) override;
};

// A linear cross-fade from A at k = 0 to B at k = N.
class CTransitionAlphaBlend : public CTransitionAlpha {
public:
    using CTransitionAlpha::CTransitionAlpha;
    int GetTransitionName(char* buffer, unsigned int size) override;
    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override;
};

// Slides image B in and image A out.
class CTransitionPush : public CTransition {
public:
    enum Direction { LeftToRight = 0, RightToLeft = 1, UpToDown = 2, DownToUp = 3 };

    CTransitionPush(int id, int direction) : CTransition(id), m_nDirection(direction) {}
    int GetTransitionName(char* buffer, unsigned int size) override;
    void Transition(int k, CxImage* output) override;

protected:
    void TransitionLtoR(int k, CxImage* output);
    void TransitionRtoL(int k, CxImage* output);
    void TransitionUtoD(int k, CxImage* output);
    void TransitionDtoU(int k, CxImage* output);

    int m_nDirection;

private:
    // How far the pictures have moved at frame k across a side of the given length: 0 to length.
    int Shift(int k, int length) const;
    // Picture row y, counted from the top, of a frame-sized image.
    uint8_t* RowFromTop(CxImage* image, int y) const;
};
