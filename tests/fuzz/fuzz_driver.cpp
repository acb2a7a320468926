// Runs a fuzz target the way CI can: every file of its seed corpus, then a fixed
// number of inputs made from them by random mutation, with a fixed seed so a run
// repeats. The same targets build for libFuzzer where a clang toolchain is at hand
// (LLVMFuzzerTestOneInput is the entry point); under the sanitizers this driver
// finds the overruns a reader lets through.
//
//   fuzz_<target> CORPUS_DIR [ITERATIONS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::vector<uint8_t>> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (inputs.empty()) inputs.emplace_back();
    return inputs;
}

// Flips, inserts, deletes and duplicates bytes, and splices two inputs: enough to
// reach cut lines, stray separators and overlong fields from a valid seed.
std::vector<uint8_t> Mutate(const std::vector<std::vector<uint8_t>>& corpus, std::mt19937& random) {
    std::vector<uint8_t> input = corpus[random() % corpus.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    static const uint8_t interesting[] = {0, '\r', '\n', '=', ',', '[', ']', ';', '"', ' ', 0xFF, 0x7F, '!'};
    for (int i = 0; i < edits; ++i) {
        const size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 5) {
            case 0:
                if (!input.empty() && at < input.size()) input[at] = static_cast<uint8_t>(random());
                break;
            case 1: input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), interesting[random() % sizeof(interesting)]); break;
            case 2:
                if (at < input.size()) input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 3: input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), random() % 300, static_cast<uint8_t>('A' + random() % 26)); break;
            default: {
                const std::vector<uint8_t>& other = corpus[random() % corpus.size()];
                if (other.empty()) break;
                const size_t from = random() % other.size();
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR [ITERATIONS]\n", argv[0]);
        return 2;
    }
    const auto corpus = ReadCorpus(argv[1]);
    const long iterations = argc > 2 ? strtol(argv[2], nullptr, 10) : 2000;
    for (const auto& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
    std::mt19937 random(20041);
    for (long i = 0; i < iterations; ++i) {
        const std::vector<uint8_t> input = Mutate(corpus, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    printf("%zu seeds and %ld mutations ran clean\n", corpus.size(), iterations);
    return 0;
}
