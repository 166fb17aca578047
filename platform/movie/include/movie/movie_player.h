// Plays a movie of our format (movie/movie.h) picture by picture: the picture at a time depends on that
// time alone, so a movie yields the same frames however fast they are asked for. The movie advances
// in steps of its own frame rate, as a movie drawn at that rate would. The movie is fitted exactly to the
// frame size (stretched in either direction), drawn over a background picture the caller gives, and
// shows that picture through its holes and wherever it paints nothing.
//
// What does not change with time is drawn once per frame size, and every text is laid out once, by
// Prepare; a frame then redraws the movie only where its moving layers were or are, and lays it over
// the background in one pass, in the caller's row order and pixel size. One player belongs to
// one thread at a time.
#pragma once

#include "movie/movie.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// How a caller's frames lie in memory.
struct MovieFrameLayout {
    int nBytesPerPixel = 4; // 3 or 4
    bool bBottomUp = false; // the bottom row first
};

// How much narrower than the stage's fitting a layer is drawn to keep the shape it has on the stage,
// on frames of nWidth x nHeight whose pixels show dAspect times as wide as tall; 1 without an aspect
// (0).
double MovieShapeScaleX(int nStageWidth, int nStageHeight, int nWidth, int nHeight, double dAspect);

class CMoviePlayer {
public:
    CMoviePlayer();
    ~CMoviePlayer();
    CMoviePlayer(const CMoviePlayer&) = delete;
    CMoviePlayer& operator=(const CMoviePlayer&) = delete;

    // Reads the movie; false with the reason when it cannot be read or is not a valid movie.
    bool Load(const std::string& strPath, std::string& strError);
    const MovieDocument& Document() const { return m_movie; }

    // Values for the layers bound to a variable ("mytitle", "font_size", "font_color", ...): a text, a
    // whole number, or a colour as "0xRRGGBB". A value of the wrong form leaves the layer's own.
    void SetVariable(const std::string& strName, const std::string& strValue);
    // The folder of the pictures prepared for the movie by its owner; a prepared picture that is not
    // there draws nothing.
    void SetPreparedFolder(const std::string& strFolder) { m_strPreparedFolder = strFolder; }

    // How much wider than tall a pixel of the frames shows (8/9 on a 4:3 NTSC DVD, 64/45 on a 16:9 PAL
    // one, 1 on a computer). Every layer then keeps its place, fitted to the frame with the stage, and
    // its own shape: texts are drawn with letters of their own shape in their boxes, shapes, pictures
    // and holes narrowed (or widened) about their centres (MovieShapeScaleX). 0 (the default) fits
    // them all with the stage. Taken by the next Prepare.
    void SetPixelAspect(double dAspect) { m_dPixelAspect = dAspect; }

    // Readies frames of this size with the variables set so far. False with the reason when a picture of
    // the movie cannot be read or the size is not positive.
    bool Prepare(int nWidth, int nHeight, std::string& strError);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // The picture at dSeconds over the background into pOut. Both are rows of width pixels of blue,
    // green, red and, at 4 bytes a pixel, a fourth byte, packed end to end as the layout says; a null
    // background is black. The fourth byte of the result is 255. Prepare must have succeeded.
    void RenderFrame(double dSeconds, const uint8_t* pBackground, uint8_t* pOut, MovieFrameLayout layout = {});

    // The movie time shown at dSeconds: at the start of the movie's own frame then, after looping or
    // holding the last picture.
    double MovieTime(double dSeconds) const;

private:
    struct Item;
    struct Resources;

    std::string Variable(const std::string& strName) const;
    // Brings the movie's own picture to movie time t, redrawing only where moving items were or are.
    void ComposeMovie(double t);

    MovieDocument m_movie;
    std::map<std::string, std::string> m_variables;
    std::string m_strPreparedFolder;
    int m_nWidth = 0, m_nHeight = 0;
    double m_dPixelAspect = 0;
    std::unique_ptr<Resources> m_pResources;
};
