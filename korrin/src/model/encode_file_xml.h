// An album's "Encode_File" element: the snapshot of its encoded file as attributes and the file's name
// as its text. Photo and video albums share its frame and the attributes of the file itself; each
// names its own counts first.
#pragma once

#include "xml_fields.h"

#include <functional>
#include <string>

class CQRXXMLDocument;
class CXMLParse;

// The encoded file's time and size and the disc format it was made for, as a field list (see
// xml_fields.h): the disc menu's snapshot records them too.
template <class Fields, class Snapshot>
void EncodedFileFactsFields(Fields& f, Snapshot& snapshot)
{
    f("ef_file_time_low", snapshot.dwFileTimeLow);
    f("ef_file_time_high", snapshot.dwFileTimeHigh);
    f("ef_file_size", snapshot.dwFileSize);
    f("ef_disc_format", snapshot.nDiscFormat);
}

// The attributes both kinds of album write after their own.
template <class Fields, class Snapshot>
void EncodedFileFields(Fields& f, Snapshot& snapshot)
{
    EncodedFileFactsFields(f, snapshot);
    f("ef_tv_correction", snapshot.nTVCorrection);
}

// The element at nDepth; without a file name it is written empty.
void WriteEncodeFileElement(CQRXXMLDocument& document, int nDepth, const std::string& strFile,
                            const std::function<void(CXmlFieldWriter&)>& writeFields);
// The element below the album element at `strAlbum`.
void ReadEncodeFileElement(CXMLParse& reader, const std::string& strAlbum, std::string& strFile,
                           const std::function<void(CXmlFieldReader&)>& readFields);
