/*
 * Reads and writes whole files as strings, in binary mode so newlines are never translated.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Testing {

// A file that cannot be opened yields an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace Testing
