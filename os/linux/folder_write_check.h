// Whether the program can write its data folder: a file is made there, written, flushed to the
// disk and removed again; nothing else in the folder is touched. A full disk or a folder
// without write permission answers with the system's words for the failure.
#pragma once

#include <string>

namespace os {

// Empty when the folder takes a write; otherwise what went wrong.
std::string FolderWriteProblem(const std::string& folder);

}  // namespace os
