// A stand-in for libFuzzer where it is not available (g++ builds): feeds the
// target its seed files, then a fixed number of mutations of them from a
// fixed random sequence, so every run tries the same inputs. Usage:
//   fuzz_driver ITERATIONS SEED_FILE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// Pieces that damaged route files are made of.
const char* const Tokens[] = {",",    ";",  "\t", "\r\n", "\n",          "-1",  "-2",   "0",   "99999999999",
                              "1e308", "nan", "-", ".",    "2147483648", "500", "b",    "[",   "[mipmap]",
                              ";",     "sig", "1e7", "-0",  "4294967295",  "\xff", "\x00", "65535"};

std::string Mutate(std::string input, std::mt19937& random) {
    auto pick = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    int edits = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < edits; ++k) {
        switch (random() % 6) {
            case 0:  // flip a byte
                if (!input.empty()) input[pick(input.size())] = static_cast<char>(random());
                break;
            case 1: {  // insert a token
                std::string token = Tokens[pick(std::size(Tokens))];
                if (token.empty()) token.assign(1, '\0');
                input.insert(pick(input.size() + 1), token);
                break;
            }
            case 2: {  // delete a range
                std::size_t at = pick(input.size() + 1);
                input.erase(at, pick(32));
                break;
            }
            case 3:  // cut the end off
                input.resize(pick(input.size() + 1));
                break;
            case 4: {  // repeat a stretch
                std::size_t at = pick(input.size() + 1);
                std::string stretch = input.substr(at, pick(200));
                input.insert(pick(input.size() + 1), stretch);
                break;
            }
            default: {  // replace a digit run with a huge number
                std::size_t at = input.find_first_of("0123456789", pick(input.size() + 1));
                if (at != std::string::npos) input.replace(at, 1, "98765432109876543210");
                break;
            }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ITERATIONS SEED_FILE...\n", argv[0]);
        return 2;
    }
    long iterations = std::strtol(argv[1], nullptr, 10);
    std::vector<std::string> seeds;
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read seed %s\n", argv[i]);
            return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    seeds.emplace_back();
    std::mt19937 random(12345);
    for (const std::string& seed : seeds) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    }
    for (long i = 0; i < iterations; ++i) {
        std::string input = Mutate(seeds[random() % seeds.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld mutated inputs, no fault\n", iterations);
    return 0;
}
