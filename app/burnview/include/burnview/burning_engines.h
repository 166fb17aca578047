// The one way the burn view reaches the burning engines: the recorder engine (CBurnEngine), the
// integrated engine's device list (CBurnerDeviceList) and the external engine's connection. The program
// uses CBurningEngines over the burning layer; tests put a scripted one in its place.
//
// Also the process-wide values the view owns and the jobs read: the current recorder engine and
// whether the external engine is in use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBurnEngine;
class CBurnerDeviceList;
class CNeroEngine;

class IBurningEngines {
public:
    virtual ~IBurningEngines() = default;

    // The external engine: 1 when it connected.
    virtual int NeroConnect() = 0;
    virtual void NeroDisconnect() = 0;
    // The names of its drives; nullopt when the library gave no answer.
    virtual std::optional<std::vector<std::string>> NeroGetAvailableDrives() = 0;
    // Opens the drive, loads (bEject false) or ejects its tray and closes it; false when that failed.
    virtual bool NeroEjectLoad(const std::string& strDrive, bool bEject) = 0;
    // The external engine itself: the jobs check discs and burn through it.
    virtual CNeroEngine& GetNeroEngine() = 0;

    // A new recorder engine, and its start in the driver mode (non-zero when it started).
    virtual std::unique_ptr<CBurnEngine> NewBurnEngine() = 0;
    virtual int InitializeBurnEngine(CBurnEngine& engine, int nDriverMode) = 0;

    // The integrated engine's start and shut-down; false with the reason when it cannot start.
    virtual bool StartStarBurn(std::string& strError) = 0;
    virtual void ShutdownStarBurn() = 0;
    // Fills the list with the recorders; false (with the reason) when there are none.
    virtual bool EnumerateStarBurn(CBurnerDeviceList& devices, std::string& strError) = 0;
};

// The engines of this system.
class CBurningEngines : public IBurningEngines {
public:
    CBurningEngines();
    ~CBurningEngines() override;

    int NeroConnect() override;
    void NeroDisconnect() override;
    std::optional<std::vector<std::string>> NeroGetAvailableDrives() override;
    bool NeroEjectLoad(const std::string& strDrive, bool bEject) override;
    CNeroEngine& GetNeroEngine() override { return *m_nero; }
    std::unique_ptr<CBurnEngine> NewBurnEngine() override;
    int InitializeBurnEngine(CBurnEngine& engine, int nDriverMode) override;
    bool StartStarBurn(std::string& strError) override;
    void ShutdownStarBurn() override {}
    bool EnumerateStarBurn(CBurnerDeviceList& devices, std::string& strError) override;

private:
    std::unique_ptr<CNeroEngine> m_nero;
};

// The recorder engine the jobs use: the burn view's, while it has started; null otherwise.
CBurnEngine* GetCurrentBurnEngine();
void SetCurrentBurnEngine(CBurnEngine* pEngine);
// Whether the external engine is the one in use.
bool IsNeroEngineInUse();
void SetNeroEngineInUse(bool bInUse);
