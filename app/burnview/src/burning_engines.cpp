#include "burnview/burning_engines.h"

#include "burn/burn_drive.h"
#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "production/nero_engine.h"

#include <atomic>

namespace {

std::atomic<CBurnEngine*> g_pCurrentBurnEngine{nullptr};
std::atomic<bool> g_bNeroEngineInUse{false};

} // namespace

CBurnEngine* GetCurrentBurnEngine()
{
    return g_pCurrentBurnEngine;
}

void SetCurrentBurnEngine(CBurnEngine* pEngine)
{
    g_pCurrentBurnEngine = pEngine;
}

bool IsNeroEngineInUse()
{
    return g_bNeroEngineInUse;
}

void SetNeroEngineInUse(bool bInUse)
{
    g_bNeroEngineInUse = bInUse;
}

CBurningEngines::CBurningEngines() : m_nero(std::make_unique<CNeroEngine>()) {}

CBurningEngines::~CBurningEngines() = default;

int CBurningEngines::NeroConnect()
{
    return m_nero->NeroEngine_Connect();
}

void CBurningEngines::NeroDisconnect()
{
    m_nero->NeroEngine_Disconnect();
}

// The external library lists no drives through its glue here: a connected engine would need that call,
// and no connection is ever made on this system (ConnectNeroGlue), so there is never an answer.
std::optional<std::vector<std::string>> CBurningEngines::NeroGetAvailableDrives()
{
    return std::nullopt;
}

bool CBurningEngines::NeroEjectLoad(const std::string&, bool)
{
    return false;
}

std::unique_ptr<CBurnEngine> CBurningEngines::NewBurnEngine()
{
    return std::make_unique<CBurnEngine>();
}

int CBurningEngines::InitializeBurnEngine(CBurnEngine& engine, int nDriverMode)
{
    return engine.Initialize(nDriverMode);
}

bool CBurningEngines::StartStarBurn(std::string& strError)
{
    return StartBurnLibrary(strError);
}

bool CBurningEngines::EnumerateStarBurn(CBurnerDeviceList& devices, std::string& strError)
{
    return devices.Enumerate(strError);
}
