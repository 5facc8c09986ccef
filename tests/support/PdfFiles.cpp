/*
 * Runs poppler's tools through the shell and reads what they print. Paths pass through Quoted and
 * commands through Output, which records a test failure when a tool cannot be run or ends with an
 * error. The tools must be on the PATH.
 */
#include "tests/support/PdfFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace korvu::testing {

namespace {

// The path in single quotes for the shell.
std::string Quoted(const std::string& path) {
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (const char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Standard output of a command; fails the test when it does not end well.
std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    // Reached once the output is read to its end; what was read is returned even when the command
    // failed.
    if (pclose(pipe) != 0)
        ADD_FAILURE() << "failed: " << command;
    return output;
}

} // namespace

std::string PdfText(const std::string& path) {
    return Output("pdftotext -layout " + Quoted(path) + " -");
}

std::string PdfPageText(const std::string& path, int page) {
    const std::string number = std::to_string(page);
    return Output("pdftotext -layout -f " + number + " -l " + number + " " + Quoted(path) + " -");
}

int PdfPageCount(const std::string& path) {
    // A missing file gives 0 without failing the test; one that pdfinfo refuses gives 0 and a
    // failure.
    if (!std::filesystem::exists(path))
        return 0;
    const std::string info = Output("pdfinfo " + Quoted(path));
    std::smatch match;
    if (!std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")))
        return 0;
    return std::stoi(match[1]);
}

bool PdfFirstPageToPng(const std::string& path, const std::string& pngPath, int dpi) {
    // pdftoppm adds ".png" itself, so "out/a.png" is passed as "out/a"; -singlefile keeps it from
    // adding a page number.
    std::string stem = pngPath;
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".png")
        stem.resize(stem.size() - 4);
    Output("pdftoppm -png -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " " + Quoted(path) +
           " " + Quoted(stem));
    return std::filesystem::exists(stem + ".png");
}

} // namespace korvu::testing
