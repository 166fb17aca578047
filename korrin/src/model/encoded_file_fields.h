// The attributes of an album's "Encode_File" element that photo and video albums share, as a field
// list (see xml_fields.h) over their snapshots.
#pragma once

template <class Fields, class Snapshot> void EncodedFileFields(Fields& f, Snapshot& snapshot)
{
    f("ef_file_time_low", snapshot.dwFileTimeLow);
    f("ef_file_time_high", snapshot.dwFileTimeHigh);
    f("ef_file_size", snapshot.dwFileSize);
    f("ef_disc_format", snapshot.nDiscFormat);
    f("ef_tv_correction", snapshot.nTVCorrection);
}
