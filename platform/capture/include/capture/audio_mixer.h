// The mixer of a recording device: its input sources (the device's ports), its recording volume and the
// playback volume, as fractions 0.0 to 1.0. It talks to the sound server; without one it is a null
// mixer: no sources, volumes 0, and every change refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CAudioMixer {
public:
    // The default recording device.
    CAudioMixer();
    // The recording device of that name (as GetAudioRecordDevicesName lists it); the default one when no
    // device has the name.
    explicit CAudioMixer(const std::string& strDevice);
    ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // The capture devices in the order CRecordSound::Init_Record takes their index.
    static void GetAudioRecordDevicesName(std::vector<std::string>& names);

    // False for the null mixer.
    bool IsAvailable() const;
    void GetInputSourceName(std::vector<std::string>& names) const;
    // The index of the active source; -1 without sources.
    int GetCurrentInputSource() const;
    bool SetCurrentInputSource(int nIndex);
    double GetInputVolume() const;
    double GetPCMOutputVolume() const;
    // The fraction is clamped to 0.0 .. 1.0.
    bool SetInputVolume(double fVolume);
    bool SetPCMOutputVolume(double fVolume);

    struct Server;

private:
    void Read(const std::string& strDevice);

    std::unique_ptr<Server> m_pServer; // null: the null mixer
    std::string m_strSource;           // the server's name of the recording device
    std::string m_strSink;             // and of the playback device
    std::vector<std::string> m_portNames;
    std::vector<std::string> m_portTitles;
    int m_nActivePort = -1;
    int m_nSourceChannels = 0;
    int m_nSinkChannels = 0;
    double m_fInput = 0.0;
    double m_fOutput = 0.0;
};
