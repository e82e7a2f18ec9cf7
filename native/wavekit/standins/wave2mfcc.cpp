// Stand-in of the feature extractor: for each 10-millisecond frame of an 8-bit mu-law
// recording (after its 1024-byte SPHERE header), 13 features, of which the first is the
// frame's energy in decibels. The file holds the number of values (4 bytes), then 52
// bytes per frame.
#include "shared/toolkit/Usage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The low seven bits of a mu-law code are stored inverted: four bits of step, then three of
// exponent, with the sign on top. Code 0x90 gives (15 * 2 + 33) << 6, less 33, which is 3999. Code
// 0x10 gives −3999 and 0xFF gives 0.
int decodeMulaw(unsigned char code) {
    const int x = code ^ 0x7F;
    const int magnitude = (((x & 0x0F) * 2 + 33) << ((x >> 4) & 7)) - 33;
    return code & 0x80 ? magnitude : -magnitude;
}

// Writes the lowest byte first whatever the byte order of the machine, so 13 becomes 0D 00 00 00.
void writeLittle(std::ofstream& out, std::uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "wave2mfcc -i <recording> -o <feature file>";
    if (toolkit::usageRequested(argc, argv, usage)) return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("wave2mfcc", bad, usage);
    std::string input, output;
    // The real tool's other options change nothing here.
    for (int i = 1; i + 1 < argc; ++i) {
        // The loop stops one short of argc, so a value is there to take. Taking it with ++i keeps
        // it from being read as a switch.
        if (std::strcmp(argv[i], "-i") == 0) input = argv[++i];
        else if (std::strcmp(argv[i], "-o") == 0) output = argv[++i];
    }
    if (input.empty() || output.empty()) return toolkit::usageError("wave2mfcc", "-i and -o are required", usage);
    std::ifstream in(input, std::ios::binary);
    if (!in) return toolkit::jobFailed("wave2mfcc", "the recording cannot be read: ", input.c_str());
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t header = data.size() >= 4 && std::memcmp(data.data(), "NIST", 4) == 0 ? 1024 : 0;
    // Only whole frames count, and a rest under 80 bytes is dropped. The comparison also keeps the
    // unsigned subtraction from wrapping when the file is shorter than its header.
    const size_t frames = data.size() > header ? (data.size() - header) / 80 : 0;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) return toolkit::jobFailed("wave2mfcc", "the feature file cannot be written: ", output.c_str());
    // This counts values, not frames: two frames give 26, which UTT_findsil divides by 13 again.
    writeLittle(out, static_cast<std::uint32_t>(frames * 13));
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (size_t i = 0; i < 80; ++i) {
            const double v = decodeMulaw(data[header + f * 80 + i]);
            sum += v * v;
        }
        // Adding 1 keeps the logarithm finite, so pure silence gives 0 decibels, while samples of
        // ±3999 give about 72. The other twelve values are zero by initialisation.
        float features[13] = {static_cast<float>(10 * std::log10(sum / 80 + 1))};
        for (float value : features) {
            // memcpy takes the bits of the float without breaking the aliasing rules.
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            writeLittle(out, bits);
        }
    }
    // A stream that has failed stays failed, so this one test also covers the writes in the loops
    // above.
    return out ? 0 : toolkit::jobFailed("wave2mfcc", "the feature file cannot be written: ", output.c_str());
}
