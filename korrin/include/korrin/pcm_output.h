// Where a decode writes its PCM: a file, the write end of an in-process pipe, or a named pipe to a
// tool. The decode owns the output once it has started and closes it at its end.
#pragma once

#include "core/byte_queue.h"
#include "core/event.h"
#include "core/named_pipe.h"

#include <memory>
#include <string>
#include <system_error>

class CPcmOutput {
public:
    virtual ~CPcmOutput() = default;
    // All of the bytes, or an error: broken_pipe when the reader has gone, operation_canceled when
    // pCancel was set while waiting for room.
    virtual std::error_code Write(const void* pData, size_t cbData, CEvent* pCancel) = 0;
    // Ends the stream for the reader. Safe to repeat.
    virtual std::error_code Close() = 0;
};

// Creates or truncates the file (mode 0600); null with ec set when it cannot be opened.
std::unique_ptr<CPcmOutput> CreatePcmFileOutput(const std::string& strPath, std::error_code& ec);
// The write end of the queue; closing it ends the reader's stream.
std::unique_ptr<CPcmOutput> MakePcmQueueOutput(CByteQueue& queue);
// A connected named pipe; closing it closes and removes the pipe.
std::unique_ptr<CPcmOutput> MakePcmPipeOutput(CNamedPipe& pipe);
