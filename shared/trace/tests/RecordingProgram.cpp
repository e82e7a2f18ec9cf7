// Stands in for a program the tracing module starts (the editor, the log uploader, the
// hang dumper): records its arguments and its standard input beside itself in
// "<program>.record", one argument a line, then "STDIN:" and what it read.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string record;
    for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";
    record += "STDIN:";
    pollfd in{0, POLLIN, 0};
    while (::poll(&in, 1, 2000) > 0 && (in.revents & (POLLIN | POLLHUP))) {
        char buffer[256];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) break;
        record.append(buffer, size_t(n));
    }
    const std::string path = std::string(argv[0]) + ".record";
    const std::string partial = path + ".part";
    if (FILE* f = std::fopen(partial.c_str(), "wb")) {
        std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
        std::rename(partial.c_str(), path.c_str());
    }
    return 0;
}
