#pragma once
// Outside input that becomes part of a file name: path separators and control characters are
// replaced by '_', and a name that is empty, "." or ".." becomes "_". Ordinary ids stay as they are.
#include <string>

std::string SafeFileName(const std::string& part);
