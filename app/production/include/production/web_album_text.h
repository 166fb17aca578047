// How the web album's values are written into pages, links and its slide list.
#pragma once

#include <string>
#include <system_error>
#include <string_view>
#include <vector>

// & < > " as character references.
std::string EscapeHtml(std::string_view strText);
// Every byte but letters, digits and "-._~" as "%XX": a file name as one segment of a link.
std::string EncodeUrlSegment(std::string_view strText);
// The text inside a double-quoted JavaScript string, safe inside a <script> element too.
std::string EscapeJavaScript(std::string_view strText);
// The label, or its first 8 characters followed by ".." when it has more than 10.
std::string ShortLabel(std::string_view strLabel);
// The file titles made distinct, in order: a title met before (whatever its case) gets "_0001",
// "_0002", ... until it is one not yet taken.
std::vector<std::string> DistinctFileTitles(const std::vector<std::string>& titles);
// The text as the whole file, replacing it.
std::error_code WriteTextFile(const std::string& strPath, std::string_view strText);
