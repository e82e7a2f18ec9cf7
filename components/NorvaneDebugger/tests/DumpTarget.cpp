// A process to dump: it maps the file named by its argument and reads every page of it, reserves
// address space it never touches, keeps a marker in its own memory, says "ready" and waits for
// its standard input to close, or faults when it reads "f" there.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int fd = open(argv[1], O_RDONLY);
    struct stat file {};
    if (fd < 0 || fstat(fd, &file) != 0) return 1;
    const size_t mapped = size_t(file.st_size);
    auto* pages = static_cast<volatile const char*>(mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE, fd, 0));
    if (pages == MAP_FAILED) return 1;
    long sum = 0;
    for (size_t at = 0; at < mapped; at += 4096) sum += pages[at];
    constexpr size_t kGiB = size_t(1) << 30;
    // Reserved as a runtime reserves its heap, and allocated but never written.
    void* reserved = mmap(nullptr, 2 * kGiB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    void* untouched = mmap(nullptr, kGiB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED || untouched == MAP_FAILED) return 1;
    static char marker[64];
    std::strcpy(marker, "dump-target-own-memory");
    std::printf("ready %ld %p\n", sum, untouched);
    std::fflush(stdout);
    char input;
    while (read(0, &input, 1) > 0)
        if (input == 'f') raise(SIGSEGV);
    return 0;
}
