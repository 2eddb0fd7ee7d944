// kinfolio_gedcom_floor FILE: the floor of opening a GEDCOM file, as a process of its own. It
// reads the file's bytes in one call and splits every line into four views, and does nothing
// else, so that its time and memory are what no import can go below.
#include "bench/GedcomFloor.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kinfolio_gedcom_floor FILE\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    std::unique_ptr<char[]> bytes(new char[size]);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, bytes.get() + got, size - got);
        if (n <= 0) {
            std::perror(argv[1]);
            return 1;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    const GedcomFloorCount count = SplitGedcomLines({bytes.get(), size});
    std::printf("%zu lines, %zu bytes in fields\n", count.lines, count.fieldBytes);
    return 0;
}
