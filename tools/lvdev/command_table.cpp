// What each command takes and what its help says.
#include "commands.h"

#include <string>

namespace {

// Only kPrepareOptions uses this. kVideoOptions spells out the same words with the YUV 4:2:0
// rounding added, so a change to the range belongs in both.
constexpr const char* kSizeHelp = "the frame size in pixels, W and H each 1 to 100000 (default 720x480)";

// Each entry is a name, a value name and a help text, and a null value name marks a flag: the
// commands read flags with Has and valued options with Value. Transition and panzoom share this
// set, and kMovieOptions copies its entries by index. Index 0 must therefore stay size and index 1
// frames, or movie's options change with them.
constexpr LvdevOption kVideoOptions[] = {
    {"size", "WxH",
     "the frame size in pixels, W and H each 1 to 100000 (default 720x480); the stream's frame is\n"
     "rounded up to the sizes YUV 4:2:0 needs (358x201 gives 360x202)"},
    {"frames", "N", "the number of frames, 1 to 100000 (default 30)"},
};
// Prepare writes one picture, so it takes a size but no frame count.
constexpr LvdevOption kPrepareOptions[] = {{"size", "WxH", kSizeHelp}};
// Both are flags with no value. The menus help names the files each encoding writes
// (menu_out_NN.mpg for DVD, menu_NN.mpg otherwise), so that text changes with these.
constexpr LvdevOption kMenuOptions[] = {
    {"vcd", nullptr, "encode the pages as VCD menus instead of DVD menus"},
    {"svcd", nullptr, "encode the pages as SVCD menus instead of DVD menus"},
};
// Here burn takes the drive as its value and svcd is a flag. Dvd's burn has its own wording and
// meaning, so the two help texts are kept apart.
constexpr LvdevOption kVcdImageOptions[] = {
    {"svcd", nullptr, "make an SVCD image instead of a VCD 2.0 image"},
    {"burn", "DRIVE",
     "then write the image onto the disc in DRIVE (a recorder's device path) through cdrdao, as the\n"
     "program's VCD/SVCD burn does; the disc writer's messages go to stderr"},
};
// Resave and dvd share this text, so both commands word the flag the same way.
constexpr const char* kAcceptLossesHelp =
    "save the project file even though opening it left out what it could not read (missing or\n"
    "unplayable files, damaged albums); without it such a file is left as it was";
constexpr LvdevOption kResaveOptions[] = {{"accept-losses", nullptr, kAcceptLossesHelp}};
// The engine value is a single digit, and its help gives one choice per line. Accept-losses reuses
// resave's text because the dvd job saves the project file after each encoded album.
constexpr LvdevOption kDvdOptions[] = {
    {"engine", "0|1",
     "which MPEG-2 video encoder makes the albums and menus:\n"
     "0  the ffmpeg program (the default)\n"
     "1  the mpeg2enc program"},
    {"burn", "DRIVE",
     "burn the disc in DRIVE through the recorder engine, whatever targets the project chose (OUTDIR/\n"
     "disc.iso is written too when it asks for an image file): a drive's address, or stdio:FILE for a\n"
     "file that stands in for a disc"},
    {"integrated", nullptr,
     "burn with the integrated engine, which writes the DVD folder's own file tree (with the image\n"
     "file from the same tree when the project asks for one), instead of the recorder engine"},
    {"accept-losses", nullptr, kAcceptLossesHelp},
};

// This is vcd's only option; without it the image is a VCD 2.0.
constexpr LvdevOption kVcdOptions[] = {{"svcd", nullptr, "make an SVCD instead of a VCD 2.0 of still pictures"}};
// RunVideoAlbum reads this flag to pick kMovieAlbumSvcd over kMovieAlbumDvd. It counts ALBUM over
// all albums and refuses one that is not a movie album.
constexpr LvdevOption kVideoAlbumOptions[] = {
    {"svcd", nullptr, "encode as the SVCD job does (480 wide, MP2 sound) instead of as the DVD job"}};

// The numbering must agree with ChooseProfile in cmd_video.cpp. There, 0 calls
// InitProfileManager(true) and takes the first profile, while 1 and up call it with false and
// count across the groups in order. So 1 also takes the first profile of what that call loads. The
// shipped list describes profiles beside the program, not this code. RunVideo calls ChooseProfile
// only without --bluray, so --profile has no effect when --bluray is given.
constexpr LvdevOption kVideoJobOptions[] = {
    {"profile", "N",
     "the output profile: 0 the built-in MPEG-1 movie (the default); 1 and up the profiles beside the\n"
     "program in the order listed, which are the built-in MPEG-4 movie alone when there are none. As\n"
     "shipped: 1-3 MP4 H.264 + AAC 480p, 720p, 1080p; 4-5 WebM VP9 + Opus 720p, 1080p; 6 AVI MPEG-4 +\n"
     "MP3; 7 MPEG-2 at DVD size"},
    {"bluray", nullptr,
     "make a Blu-ray folder instead: the albums in the Blu-ray profile (1440x1080 H.264, AC-3 at\n"
     "48 kHz) joined into one title with a chapter every 5 minutes by the Blu-ray tool gnu/tsMuxeR\n"
     "beside the program (our own); the job refuses at once when that tool is missing"},
};

// Size and frames are copied from kVideoOptions. Var's trailing true goes with its "may be given
// more than once", and var is the only option in these tables that sets it.
constexpr LvdevOption kMovieOptions[] = {
    kVideoOptions[0],
    kVideoOptions[1],
    {"var", "NAME=VALUE",
     "a variable the movie's layers may be bound to (\"mytitle\", \"font_size\", \"font_color\",\n"
     "\"backgroundColor\"; colours as 0xRRGGBB); may be given more than once",
     true},
    {"background", "PICTURE", "the picture the movie is played over, stretched to the frame (black without)"},
};

// RunWebAlbum accepts 0 to 9999 before loading any styles. It then refuses a number past the
// styles found and prints how many there are.
constexpr LvdevOption kWebAlbumOptions[] = {
    {"style", "N",
     "the web album style by its number in the flat list of the styles beside the program (their\n"
     "folders and variants in name order), 0 by default"},
};

// This note is appended to the help of each command that opens a project file.
constexpr const char* kProjectNote = "PROJECT.lmv is a project file (docs/project-file.md describes it).";
// It starts with a newline so that it begins its own line after kProjectNote. Only dvd, vcd,
// videoalbum and video use it.
constexpr const char* kNothingToPlayNote =
    "\nA video album with nothing to play (no clip with a segment) is refused before anything is encoded.";

} // namespace

// Several help texts are joined with + into std::string at run time. The table is therefore a
// function-local static, made on the first call (thread-safe since C++11) and kept until exit, so
// the returned span stays valid that long.
std::span<const LvdevCommand> LvdevCommands()
{
    // Each entry is a spec followed by its Run function. The spec fields are name, usage, least
    // and most positional counts, summary, help and options. The counts follow the usage:
    // transition's ID A B gives 3, 3, and sheet's open-ended ID list gives 1, -1. {} leaves a
    // command without options. A new command also needs its Run function declared in commands.h.
    static const LvdevCommand kCommands[] = {
        {{"help",
          "[COMMAND]",
          0,
          1,
          "list the commands, or explain one",
          "Without COMMAND, lists every command. With it, shows what the command does, what its\n"
          "arguments mean and each of its options (as `lvdev COMMAND --help` does).",
          {}},
         RunHelp},
        {{"transitions",
          "",
          0,
          0,
          "list the transitions and pan/zoom presets a project may name",
          "Lists the transitions by id and name, then the pan/zoom presets by number and name.\n"
          "A photo's \"trans\" attribute in a project file takes a transition's name as listed here;\n"
          "the id is what `lvdev transition` and `lvdev sheet` take. A photo's \"panzoom\" attribute\n"
          "and `lvdev panzoom` take a preset's number.",
          {}},
         RunTransitions},
        {{"transition", "ID A B", 3, 3, "a transition between two pictures as a YUV4MPEG2 stream",
          "Writes frames 0 to N - 1 of transition ID from picture A to picture B as a YUV4MPEG2 stream\n"
          "at 25 frames a second on standard output (redirect it into a file or a player).\n"
          "ID is a transition id from `lvdev transitions`; A and B are pictures (JPEG, PNG, BMP, ...).",
          kVideoOptions},
         RunTransition},
        {{"panzoom", "PRESET PHOTO", 2, 2, "a pan/zoom preset over a photo as a YUV4MPEG2 stream",
          "Writes N frames of pan/zoom preset PRESET over PHOTO, from its begin state to its end state,\n"
          "as a YUV4MPEG2 stream at 25 frames a second on standard output (redirect it).\n"
          "PRESET is a preset number from `lvdev transitions`.",
          kVideoOptions},
         RunPanZoom},
        {{"sheet",
          "OUT.png [ID ...]",
          1,
          -1,
          "a contact sheet of transitions",
          "Writes OUT.png: each transition ID (every transition when none is given) at 1/4, 1/2 and 3/4\n"
          "of its way from a dark picture to a light one, labelled with its id.",
          {}},
         RunSheet},
        {{"resave", "IN.lmv OUT.lmv", 2, 2, "open a project file and save it again",
          "Reads the project file IN.lmv and writes it as the program saves it to OUT.lmv (which may be\n"
          "IN.lmv itself). A file that cannot be read is never written over, nor one that lost entries\n"
          "when it was read, unless --accept-losses is given.",
          kResaveOptions},
         RunResave},
        {{"prepare", "PROJECT.lmv ALBUM PHOTO OUT.png", 4, 4, "one photo of a project prepared for encoding",
          "Writes OUT.png: photo PHOTO of album ALBUM as it goes into the video - decoded, turned,\n"
          "corrected, fitted on the album's background, with its captions, clip-art and frame.\n"
          "ALBUM and PHOTO count from 0. " +
              std::string(kProjectNote),
          kPrepareOptions},
         RunPrepare},
        {{"album-audio",
          "PROJECT.lmv ALBUM RATE OUT.pcm",
          4,
          4,
          "an album's sound as raw PCM",
          "Writes album ALBUM's sound (its music as the album's timing lays it out) to OUT.pcm as raw\n"
          "16-bit little-endian stereo samples at RATE samples a second (8000 to 192000).\n"
          "ALBUM counts from 0. " +
              std::string(kProjectNote),
          {}},
         RunAlbumAudio},
        {{"menus", "PROJECT.lmv OUTDIR", 2, 2, "the project's disc menu pages drawn and encoded",
          "Draws the pages of the project's disc menu as OUTDIR/page_NN.png and encodes them as DVD\n"
          "menus OUTDIR/menu_out_NN.mpg (VCD or SVCD menus OUTDIR/menu_NN.mpg). " +
              std::string(kProjectNote),
          kMenuOptions},
         RunMenus},
        {{"vcdimage", "OUTBASE MPEG...", 2, -1, "a VCD or SVCD image from MPEG files",
          "Writes the disc image OUTBASE.bin with its cue sheet OUTBASE.cue, each MPEG program stream\n"
          "one track.",
          kVcdImageOptions},
         RunVcdImage},
        {{"dvd", "PROJECT.lmv OUTDIR", 2, 2, "the DVD job: a DVD folder and an ISO image from a project",
          "Encodes the project's albums and menus, builds the DVD folder and writes the image\n"
          "OUTDIR/disc.iso; prints the DVD folder's path and the image's. The work lies in OUTDIR/Temp,\n"
          "the job's log in OUTDIR/lvdev.log. The project file is saved after each encoded album, so\n"
          "that the next run reuses what did not change (unless opening it left things out: see\n"
          "--accept-losses). Progress goes to stderr. " +
              std::string(kProjectNote) + kNothingToPlayNote,
          kDvdOptions},
         RunDvd},
        {{"vcd", "PROJECT.lmv OUTBASE", 2, 2, "the VCD job: a VCD or SVCD image from a project",
          "Encodes the project's albums (a VCD shows its photos as stills, an SVCD each photo album as a\n"
          "slideshow) and its disc menu, lays the disc out with its playback control and writes the\n"
          "image OUTBASE.bin with its cue sheet OUTBASE.cue; prints both paths. The work lies in\n"
          "OUTBASE.work, the job's log in OUTBASE.work/lvdev.log; a run cancelled by SIGINT or SIGTERM\n"
          "leaves no OUTBASE.work when the job kept nothing there. " +
              std::string(kProjectNote) + kNothingToPlayNote,
          kVcdOptions},
         RunVcd},
        {{"videoalbum", "PROJECT.lmv ALBUM OUTDIR", 3, 3, "one video album encoded as the DVD job encodes it",
          "Encodes video album ALBUM (counting all albums from 0) into an MPEG program stream as the DVD\n"
          "job does (or the SVCD job, with --svcd), working in OUTDIR/Temp, and prints the stream's path.\n"
          "The project's folder there is taken as the disc jobs take it: a second run on the same folder\n"
          "is refused while the first works. The log goes to OUTDIR/lvdev.log. " +
              std::string(kProjectNote) + kNothingToPlayNote,
          kVideoAlbumOptions},
         RunVideoAlbum},
        {{"wipesheet",
          "OUT.png",
          1,
          1,
          "a contact sheet of the video albums' wipes",
          "Writes OUT.png: every wipe a video album's clips may change by, labelled with its index\n"
          "(0 the cross-fade), at 1/4, 1/2 and 3/4 of its way from a dark picture to a light one.",
          {}},
         RunWipeSheet},
        {{"video", "PROJECT.lmv OUTDIR", 2, 2, "the video-file job: a video file of each album of a project",
          "Encodes each album of the project with the chosen output profile into a video file in OUTDIR\n"
          "(in the profile group's folder there), named after the project and the album, a counter\n"
          "added when that file exists; prints the files' paths. With --bluray the albums become a\n"
          "Blu-ray folder in the project's temporary folder in OUTDIR, whose path is printed. The job's\n"
          "log is OUTDIR/lvdev.log. " +
              std::string(kProjectNote) + kNothingToPlayNote,
          kVideoJobOptions},
         RunVideo},
        {{"webalbum", "PROJECT.lmv OUTDIR", 2, 2, "the web album job: HTML pages of a project's photo albums",
          "Writes each photo album of the project as a web album in OUTDIR/WebAlbum (one folder an\n"
          "album: index pages, slide pages, slides and thumbnails) in the chosen style, and prints the\n"
          "first album's index page. SIGINT or SIGTERM cancels the job as the user's cancel does: the\n"
          "album being written is removed, and lvdev exits with 128 + the signal's number. " +
              std::string(kProjectNote),
          kWebAlbumOptions},
         RunWebAlbum},
        {{"movie", "MOVIE", 1, 1, "a title, credit, theme or menu movie as a YUV4MPEG2 stream",
          "Plays the movie file MOVIE (docs/movie-format.md describes the format) and writes frames 0 to\n"
          "N - 1 as a YUV4MPEG2 stream at 25 frames a second on standard output (redirect it). Frame k\n"
          "shows the movie at k / 25 seconds, so the same arguments give the same bytes.",
          kMovieOptions},
         RunMovie},
    };
    // The array converts to a span of its own length, so adding an entry needs no count anywhere
    // else.
    return kCommands;
}
