// The DVD job's output stage: the DVD folder goes to the burning engine of the Recorder settings. The
// external engine burns the DVD folder with the user's files in a container of its library; the
// integrated engine burns (and writes into the image file) the DVD folder's own tree; the recorder
// engine gets the live image that mkisofs streams through a named pipe, once per copy and pass
// (burned, written into the image file, or both); without a disc the image writer copies the stream
// into the image file.
//
// Copies and simulation: "copies" discs (at least one), the next one asked for between them. With
// "simulate_writing" 2 each copy is written in simulation, then the tray is loaded and the disc checked
// again. A disc check that fails between copies ends the copies, and the job is done; one that fails
// after a simulation pass ends the job as cancelled.
#pragma once

#include "production/job_end.h"

#include <cstdint>
#include <string>

class CBurnEngine;
class CBurnerDeviceList;
class CNeroEngine;
class CDVDProject;
class CJobControl;
class IBurnPrompter;
struct DVDJobSettings;
struct _PROJECT_OPTIONS_DATA;

// The question between copies.
std::string AnotherDiscText(int nDone, int nCopies);

// The image file the output stage writes: the settings' path, else the project's "iso_file_name",
// else "disc.iso" in strTempFolder; empty when it writes none (a disc burned alone).
std::string DvdImageFile(const DVDJobSettings& settings, const _PROJECT_OPTIONS_DATA& options,
                         const std::string& strTempFolder);

class CDVDOutput {
public:
    CDVDOutput(CDVDProject& project, CJobControl& control, IBurnPrompter& prompter, const DVDJobSettings& settings,
               std::string strTempFolder, std::string strDVDFolder);

    // Finished, or how it ended otherwise with the reason in GetError.
    EJobEnd Run();
    const std::string& GetError() const { return m_strError; }
    // The image file written (empty when none was asked for).
    const std::string& GetIsoPath() const { return m_strIsoPath; }

private:
    EJobEnd End(EJobEnd eEnd, std::string strText = {});
    // The recorder engine burns mkisofs's live image, once per copy and pass.
    EJobEnd BurnWithScorix(CBurnEngine& engine);
    // Nothing is burned: mkisofs's image goes into the image file.
    EJobEnd WriteImageOnly();
    EJobEnd BurnDvdWithStarBurn(CBurnerDeviceList& devices);
    EJobEnd BurnDvdWithNero(CNeroEngine& nero);
    void TakeIsoPath();
    // One stream of the image: measured, checked against the disc (pEngine's, else a DVD's capacity),
    // and burned by pEngine, or written into the image file without one.
    EJobEnd WritePass(CBurnEngine* pEngine, bool bImageFile, int bSimulate);
    bool AskForAnotherDisc(int nDone, int nCopies);

    CDVDProject& m_project;
    CJobControl& m_control;
    IBurnPrompter& m_prompter;
    const DVDJobSettings& m_settings;
    _PROJECT_OPTIONS_DATA& m_options;
    std::string m_strTempFolder;
    std::string m_strDVDFolder;
    std::string m_strPathList; // the graft points of the original and extra files; empty without
    std::string m_strIsoPath;
    std::string m_strError;
    bool m_bFirstBurnDone = false;
};
