// lr_argv_recorder ARGS...: a stand-in for the desktop URL opener. Writes each argument on its
// own line to <tmp>/lr-argv-<parent pid>.txt, so a test can see exactly what it was given.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const auto file =
        std::filesystem::temp_directory_path() / ("lr-argv-" + std::to_string(getppid()) + ".txt");
    std::ofstream out(file, std::ios::trunc);
    for (int i = 1; i < argc; ++i) {
        out << argv[i] << '\n';
    }
    return 0;
}
