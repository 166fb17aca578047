// Sweep transitions: clock wipes, pin wheels, fans, single and double sweeps hinged at edges or
// corners, and doors that close from an edge. Every mask is a combination of angular wedges about a
// hinge point; the soft rings widen the moving edges by angle.
#pragma once

#include "fadrix/transition_polygon.h"

class CTransitionSweep : public CTransitionStyledPolygon {
public:
    // Styles 0 to 34; any other style draws nothing and has an empty base name.
    using CTransitionStyledPolygon::CTransitionStyledPolygon;

    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};
