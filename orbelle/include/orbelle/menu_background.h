// The background of a menu page: a picture for any frame of the menu's running time, a key picture
// that stands for it in previews, and its own frame count. Everything works in the 768 x 576 frame.
#pragma once

#include "orbelle/menu_object.h"

#include "cximage/dib.h"

#include <memory>
#include <string>
#include <vector>

class CDVDMenu;
class CMenuEffectRenderer;
class CMovella;
class CxImage;

class CMenuBackground : public CMenuObject {
public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 576;

    explicit CMenuBackground(CDVDMenu* pMenu = nullptr);
    ~CMenuBackground() override;

    void SetDVDMenu(CDVDMenu* pMenu) { m_pMenu = pMenu; }
    // The key picture at (0, 0) at its own size.
    void Draw(CDrawDC* pDC) override;
    // Frame k, 768 x 576 at (0, 0).
    virtual void Draw(CDrawDC* pDC, int nFrame);
    virtual int Init() { return 0; }
    virtual CxImage* GetFrame(int) { return nullptr; }
    virtual int GetTotalFrame() { return 0; }
    virtual CxImage* GetKeyFrame() { return nullptr; }

protected:
    // The template's "//menu" "folder".
    std::string ReadFolder() const;
    // The template's background picture, scaled to the frame; strPath receives its path.
    std::unique_ptr<CxImage> LoadBackgroundPicture(std::string& strPath) const;

    std::unique_ptr<CxImage> m_pImage; // the working picture
    CDVDMenu* m_pMenu = nullptr;
};

class CMenuBackgroundStaticImage : public CMenuBackground {
public:
    explicit CMenuBackgroundStaticImage(CDVDMenu* pMenu = nullptr);
    ~CMenuBackgroundStaticImage() override;

    int Init() override;
    CxImage* GetFrame(int) override;
    int GetTotalFrame() override { return 10; }
    CxImage* GetKeyFrame() override { return GetFrame(0); }

private:
    std::string m_strPath;
    std::unique_ptr<CxImage> m_pPicture;
};

class CMenuBackgroundWithEffect : public CMenuBackground {
public:
    explicit CMenuBackgroundWithEffect(CDVDMenu* pMenu = nullptr);
    ~CMenuBackgroundWithEffect() override;

    int Init() override;
    // The renderer's next frame over the picture (the frame number is not used).
    CxImage* GetFrame(int nFrame) override;
    int GetTotalFrame() override { return m_nTotalFrames; }
    CxImage* GetKeyFrame() override { return m_pPicture.get(); }

    void StopFlashEffect();
    // Borrowed.
    void SetBackgroundImageArray(const std::vector<std::string>* pImages) { m_pImages = pImages; }
    int SetFirstImageTo32BitsImage(CxImage* pImage);
    int AddFlashEffectToImage(CxImage* pImage, int nFrame, bool bNewBackground);
    // The album pictures an effect in JPEG mode takes, prepared by the project in its temporary folder
    // (the program folder, where the movie lies, may not be written).
    void PrepareDataForEffectJPGFormat();
    const std::string& GetPreparedFolder() const { return m_strPreparedFolder; }

    const std::string& GetEffectPath() const { return m_strEffectPath; }
    bool IsJpegMode() const { return m_bJpegMode; }

private:
    bool StartRenderer();
    void LoadBuffer(const CxImage& image);
    void TakeRenderedFrame(CxImage& image);

    std::string m_strPath;
    std::string m_strEffectPath;
    std::unique_ptr<CxImage> m_pPicture;
    std::unique_ptr<CMenuEffectRenderer> m_pRenderer;
    std::vector<uint8_t> m_buffer; // 768 x 576, blue, green, red, alpha, top row first
    bool m_bJpegMode = false;
    int m_nJpegWidth = 212;
    int m_nJpegHeight = 159;
    int m_nJpegCount = 10;
    std::string m_strJpegFolder;
    std::string m_strPreparedFolder;
    int m_nTotalFrames = 0;
    const std::vector<std::string>* m_pImages = nullptr;
};

class CMenuBackgroundAVI : public CMenuBackground {
public:
    explicit CMenuBackgroundAVI(CDVDMenu* pMenu = nullptr);
    ~CMenuBackgroundAVI() override;

    int Init() override;
    void Draw(CDrawDC* pDC) override;
    void Draw(CDrawDC* pDC, int nFrame) override;
    CxImage* GetFrame(int nFrame) override;
    int GetTotalFrame() override { return m_nFrameCount; }
    CxImage* GetKeyFrame() override { return GetFrame(m_nFrameCount / 2); }

private:
    int m_nFrameCount = 0;
    std::unique_ptr<CMovella> m_pReader;
    int m_x0 = 0;
    int m_y0 = 0;
    COLORREF m_clrBackground = 0;
    COLORREF m_clrTransparent = 0;
    std::unique_ptr<CxImage> m_pUnder;
    std::string m_strUnderPath;
};

class CMenuBackgroundGroupImage : public CMenuBackground {
public:
    static constexpr int kSecondsPerPicture = 4;

    explicit CMenuBackgroundGroupImage(CDVDMenu* pMenu = nullptr);
    ~CMenuBackgroundGroupImage() override;

    CxImage* GetFrame(int nFrame) override;
    int GetTotalFrame() override { return m_nTotalFrames; }
    CxImage* GetKeyFrame() override;
    virtual void SetGroupImages(const std::vector<std::string>& images, int nFrameRate, bool bGray, int nKeyIndex);

    size_t GetImageCount() const { return m_images.size(); }
    int GetKeyIndex() const { return m_nKeyIndex; }

protected:
    std::vector<std::string> m_images;

private:
    // The list entry resampled to 768 x 576 and turned grey when asked.
    std::unique_ptr<CxImage> LoadEntry(size_t nIndex) const;

    int m_nTotalFrames = 0;
    int m_nCurrentPair = -1;
    std::unique_ptr<CxImage> m_pA;
    std::unique_ptr<CxImage> m_pB;
    int m_nFrameRate = 30;
    bool m_bGray = true;
    int m_nKeyIndex = 0;
};

class CMenuBackgroundGroupImageWithEffect : public CMenuBackgroundGroupImage {
public:
    explicit CMenuBackgroundGroupImageWithEffect(CDVDMenu* pMenu = nullptr);
    ~CMenuBackgroundGroupImageWithEffect() override;

    int Init() override;
    CxImage* GetFrame(int nFrame) override;
    CMenuBackgroundWithEffect& GetEffect() { return m_effect; }

private:
    CMenuBackgroundWithEffect m_effect;
};
