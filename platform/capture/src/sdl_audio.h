// SDL's audio subsystem for the length of a use: started on construction and stopped again unless the
// user keeps it (an open device keeps it until Release).
#pragma once

class CSdlAudio {
public:
    CSdlAudio();
    ~CSdlAudio();
    CSdlAudio(const CSdlAudio&) = delete;
    CSdlAudio& operator=(const CSdlAudio&) = delete;

    bool IsReady() const { return m_bReady; }
    // The subsystem stays started after this object; one Release stops it.
    void Keep() { m_bKept = true; }
    static void Release();

private:
    bool m_bReady;
    bool m_bKept = false;
};
