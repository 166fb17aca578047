// The command lines of the encode, multiplex, subpicture and DVD-compile jobs.
#pragma once

#include "mostrum/cmd_opts.h"
#include "mostrum/multiplex.h"

#include <string>

struct _Mpeg2EncThreadParam;

// The tool reads the YUV4MPEG2 stream from the FIFO at pipePath.
CCmdOpts Mpeg2EncCommand(const _Mpeg2EncThreadParam& block, const std::string& pipePath);
CCmdOpts FFMpegEncodeCommand(const _Mpeg2EncThreadParam& block, const std::string& pipePath);
// True when the block asks for ffmpeg and ffmpeg can make its format.
bool UsesFFMpeg(const _Mpeg2EncThreadParam& block);

CCmdOpts MultiplexCommand(const char* pszOutput, const char* pszVideo, const char* pszAudio, int nFormat,
                          EMMplexVer eBuild);
CCmdOpts MultiplexVCDCommand(const char* pszOutput, const char* pszFirst, const char* pszSecond, EMMplexVer eBuild);
CCmdOpts SubPictureMuxCommand(const char* pszInput, const char* pszOutput, const char* pszControlFile);
CCmdOpts DVDCompileCommand(const char* pszControlFile, const char* pszDVDFolder, int bPAL);
