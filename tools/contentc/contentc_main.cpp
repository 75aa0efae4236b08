// contentc CONTENT_DIR OUT_DIR: compiles every content file under CONTENT_DIR into the
// game's constant tables in OUT_DIR. Exit status 1 with "file:line: reason" lines on
// stderr when the content has mistakes, 2 for bad arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tools/contentc/contentc.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contentc CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    std::vector<std::string> files = contentc::listContentFiles(argv[1]);
    if (files.empty()) {
        std::fprintf(stderr, "%s: no content files\n", argv[1]);
        return 1;
    }
    auto tables = std::make_unique<contentc::Tables>();
    std::vector<std::string> errors;
    if (!contentc::compileContent(files, *tables, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    for (const contentc::GeneratedFile& g : contentc::emitTables(*tables)) {
        const std::filesystem::path path = std::filesystem::path(argv[2]) / g.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << g.text;
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
