// Our movie format (docs/movie-format.md, schema docs/movie.rng): a stage with a frame rate and a
// duration, and layers painted in order - fills, shapes, pictures, texts bound to variables, and holes
// through which the picture underneath shows - each optionally moved by keyframes. This is the
// document as read; CMoviePlayer draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One keyframe of a layer: offsets in stage units from the layer's place, a scale and a rotation
// (degrees, clockwise) about the layer's centre, and an opacity. The segment that starts at a key is
// linear or eased (slow at both ends).
struct MovieKey {
    double t = 0;
    double x = 0, y = 0;
    double scale = 1;
    double rotation = 0;
    double opacity = 1;
    bool bEase = false;
};

enum class MovieLayerKind { Fill, Rect, Ellipse, Picture, Text, Hole };
enum class MovieAlign { Start, Centre, End };

struct MovieLayer {
    MovieLayerKind kind = MovieLayerKind::Fill;
    double x = 0, y = 0, width = 0, height = 0; // stage units; a fill covers the stage
    double opacity = 1;
    std::vector<MovieKey> keys; // in time order

    // Fills and shapes: a colour (0xRRGGBB), or a gradient from the top colour to the bottom one.
    uint32_t clrFrom = 0, clrTo = 0;
    bool bGradient = false;
    double radius = 0;        // rounded corners of a rect
    std::string strColourVar; // a variable whose colour replaces the layer's

    // Pictures: a file beside the movie, or one prepared for the movie by its owner.
    std::string strFile;
    bool bPrepared = false;

    // Texts.
    std::string strText; // shown when the text variable is not given
    std::string strFont = "Liberation Sans";
    double size = 0;
    bool bBold = false;
    MovieAlign align = MovieAlign::Centre;
    MovieAlign valign = MovieAlign::Centre;
    bool bScroll = false; // moves from below the stage to above it over the movie's duration
    std::string strTextVar, strSizeVar;

    // True when nothing about the layer changes with time.
    bool IsStatic() const { return keys.empty() && !bScroll; }
};

struct MovieDocument {
    int nStageWidth = 768;
    int nStageHeight = 576;
    double dFps = 25;
    double dDuration = 1;
    bool bLoop = true; // past its duration the movie starts again; otherwise it holds its last picture
    std::vector<MovieLayer> layers;
    std::string strFolder; // where the movie's own pictures lie
};

// Reads and checks a movie file against the schema. False with the reason in strError when the file
// cannot be read or is not a valid movie.
bool LoadMovie(const std::string& strPath, MovieDocument& movie, std::string& strError);

// "#RRGGBB" or "0xRRGGBB" as 0xRRGGBB; false for anything else.
bool ParseMovieColour(const std::string& strText, uint32_t& clr);

// The keyframed state of a layer at movie time t (seconds); a layer without keys stays as it is.
MovieKey MovieStateAt(const std::vector<MovieKey>& keys, double t);
