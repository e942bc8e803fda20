// The web page's core run natively, as the benchmark compares it with the
// same core in WebAssembly: each request of web/zpxg_web.h made RUNS times.
//
//   zpxg_web_core_runner RUNS [--file NAME PATH]... WORD...
//
// Prints the last run's standard output, its standard error on standard
// error, and then "median-us N" (the median microseconds of one run) on
// standard error. The exit status is the request's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "web/zpxg_web.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zpxg_web_core_runner RUNS [--file NAME PATH]... WORD...\n";
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    int k = 2;
    for (; k + 2 < argc && std::string(argv[k]) == "--file"; k += 3) {
        std::ifstream in(argv[k + 2], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return 2;
        zpw_put_file(argv[k + 1], reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    }
    std::string words;
    for (int w = k; w < argc; ++w) words.append(argv[w]) += '\0';
    std::vector<double> micros;
    int32_t status = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        status = zpw_run(words.data(), static_cast<uint32_t>(argc - k));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    uint32_t size = 0;
    const uint8_t* out = zpw_output(&size);
    std::fwrite(out, 1, size, stdout);
    std::sort(micros.begin(), micros.end());
    std::cerr << zpw_errors() << "median-us " << micros[micros.size() / 2] << '\n';
    return status;
}
