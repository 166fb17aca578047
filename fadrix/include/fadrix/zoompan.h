// The first-generation pan/zoom engine: a crop window moves through the source step by step (zoom
// in, zoom out, or a pan in one of eight directions), optionally bouncing back at the ends of its
// range, and each step shows the window resized to the output. Steps must be asked for in order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class CxImage;
class CxDrawContext;

struct _tagZoomPanWorkParam {
    int32_t nSize = 64;
    int32_t nWidth = 768;
    int32_t nHeight = 576;
    int32_t nFrames = 150;    // steps for the window to cross its range
    int32_t nZoomPanMode = 1; // 0 none, 1 zoom in, 2 zoom out, any other value pan
    int32_t nPanStyle = 1;    // pan direction, one of the bits 1 to 128
    int32_t nFrameRate = 30;
    int32_t bNoFilter = 0; // 0: box-filter the source when it is set
    int32_t nReserved[8] = {768, 576, 0, 0, 149, 1, 0, 0};
};

struct _tagZoomPanModeStyle {
    int32_t nZoomPanMode;
    int32_t nPanStyle;
    char szName[56];
};

class CZoomPan {
public:
    CZoomPan();
    CZoomPan(const CZoomPan&) = delete;
    CZoomPan& operator=(const CZoomPan&) = delete;
    virtual ~CZoomPan();

    static int GetZoomPanModeStyleCount();
    // The style at index modulo the count.
    static const _tagZoomPanModeStyle* GetZoomPanModeStyle(int index);
    // A random mode and pan style, never the same pair as the previous call in this process.
    static void GetRandomType(int& mode, int& style);
    static int GetRadomPanStyle();
    // Switches bouncing at the ends of a motion for every engine.
    static void EnableBounce(int bEnable);

    void SetZoomPanWorkParam(const _tagZoomPanWorkParam& param);
    // Sets and prepares the source (enlarged to 118 % of the output when smaller, box-filtered unless
    // bNoFilter); null only forgets it.
    void SetOrgXImage(CxImage* image);
    // Advances the motion by one step and returns the output; null without source. k is only recorded.
    CxImage* StepIt(int k);
    CxImage* StepIt() { return m_pOutXImage.get(); }
    CxImage* StepIt(int k, CxDrawContext& dc);
    CxImage* StepIt(int k, CxDrawContext& dc, int width, int height);
    // Draw the output without stepping; 0 when there is none.
    int DrawCurrentFrame(CxDrawContext& dc);
    int DrawCurrentFrame(CxDrawContext& dc, int width, int height);
    CxImage* GetPanXImage() { return nullptr; }

    static std::atomic<int> m_bEnableBounce;
    static std::atomic<int> m_nZoomPanMode_Save;
    static std::atomic<int> m_nPanStyle_Save;

private:
    // Ranges and start positions from the output size, or (the _1 form) from the source size.
    void CalcIntervalParam();
    void CalcIntervalParam_1();
    void SetRanges(double rangeZoomIn, double rangeZoomOut, double panX, double panY);
    void AdjustOrgImageSize();
    CxImage* CreatePanImage();
    CxImage* CreateZoomInImage();
    CxImage* CreateZoomOutImage();
    // Resizes the window (x, y, w, h) of the source, counted from its first row in memory, into the
    // whole output.
    CxImage* ShowWindow(int x, int y, int w, int h);

    _tagZoomPanWorkParam m_param;
    int m_nMode = 4;
    int m_nStyle = 1;
    int m_nFrame = 0;
    int m_nFrameCount = 0;
    CxImage* m_pOrgXImage = nullptr;
    std::unique_ptr<CxImage> m_pOutXImage;
    std::unique_ptr<CxImage> m_pPreparedXImage;
    double m_rx = 0, m_ry = 0; // range of the window's offset
    double m_px = 0, m_py = 0; // offset from the first column and the first row in memory
    int m_nPhase = 0;          // zoom in: 0 shrinking, 1 drifting
    int m_dxz = 0, m_dyz = 0;  // zoom-in drift
    int m_dxp = 0, m_dyp = 0;  // pan direction
    int m_dxo = 0, m_dyo = 0;  // zoom-out direction
};
