// The base of every transition: frame k of N is one picture between image A (leaving) and image B
// (arriving). Callers create a transition through a factory, configure it with a _tagTransWorkParam,
// hand it the two pictures, step it frame by frame and delete it.
#pragma once

#include <cstdint>
#include <memory>

class CxImage;
class CxDrawContext;

// What callers fill to configure a transition.
struct _tagTransWorkParam {
    int32_t nSize = 28;
    int32_t nMode = 0;  // 1 for a preview, 0 for encoding
    int32_t nWidth = 0; // frame size in pixels
    int32_t nHeight = 0;
    int32_t nTotalFrames = 30; // N
    int32_t nReserved = 0;     // kept for derived classes
    int32_t clrBackground = 0; // the album's background colour, 0x00BBGGRR; kept for derived classes
};

class CTransition {
public:
    explicit CTransition(int id = -1);
    CTransition(const CTransition&) = delete;
    CTransition& operator=(const CTransition&) = delete;
    virtual ~CTransition();

    // Writes the transition's name into buffer; 0 when it does not fit (buffer left as it was).
    virtual int GetTransitionName(char* buffer, unsigned int size);
    // Renders frame k into output. The base class draws nothing.
    virtual void Transition(int k, CxImage* output);
    // Gives the transition its frame size and a new output image (24 bits, pixels undefined); the
    // current size keeps the output image and its pixels.
    virtual void SetWidthHeight(int width, int height);
    // Takes the two pictures (owned by the caller, kept alive while the transition may touch them).
    // Each one whose size differs from the frame size is resampled in place to it. A null picture is
    // refused: both are then forgotten and frames draw nothing.
    virtual void SetImages(CxImage* imageA, CxImage* imageB);

    // N, at least 1.
    void SetTotalFrames(int n);
    void SetTransWorkParam(const _tagTransWorkParam& param);

    // Renders frame k (into a new 720 x 480 output when the transition was never sized) and returns
    // the output image, which stays the transition's until the next size change. Null when the output
    // cannot be created.
    CxImage* StepIt(int k);
    // As StepIt (k), then draws the output at (0, 0) in its own size.
    CxImage* StepIt(int k, CxDrawContext& dc);
    // As StepIt (k), then draws the output at (0, 0), stretched into (0, 0, width, height) when that
    // differs from the frame size.
    CxImage* StepIt(int k, CxDrawContext& dc, int width, int height);
    // The output image without rendering (a 720 x 480 one is created when there is none).
    CxImage* StepIt();
    // Draws the current output; 0 when there is none.
    int DrawCurrentFrame(CxDrawContext& dc);
    int DrawCurrentFrame(CxDrawContext& dc, int width, int height);

    int GetBitmapTag() const { return m_nBitmapTag; }
    int GetTotalFrames() const { return m_nTotalFrames; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    static void FreeTransition(CTransition* p);

protected:
    // Copies name and its terminating zero when they fit into size bytes and returns 1; otherwise 0.
    static int CopyTransitionName(char* buffer, unsigned int size, const char* name);
    int IsNeedCrop() { return 0; }
    int CreateCropImage();
    // True when both pictures are set, 24 bits a pixel and of the frame size, and output is that too:
    // what every pixel loop of a transition relies on.
    bool HasFrameSizedImages(const CxImage* output) const;

    int m_nTotalFrames = 30;
    CxImage* m_pImageA = nullptr;
    CxImage* m_pImageB = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nMode = 0;
    int m_nReserved = 0;
    int m_clrBackground = 0;
    int m_nBitmapTag;
    std::unique_ptr<CxImage> m_pOutXImage;
    std::unique_ptr<CxImage> m_pCropXImage;
};
