// display_client: a PFD/ND display client for the demo. It connects to MCPR19's
// display server, names itself, and once a second prints what its newest
// flight-data record shows.
//
//   display_client [--port P] [--kind PFDND1] [--seconds S]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "displayclient/display_client.h"
#include "panelinterface/display_records.h"

int main(int argc, char** argv) {
    uint16_t port = 5214;
    std::string kind = "PFDND1";
    double seconds = 10.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port") == 0) {
            port = static_cast<uint16_t>(std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--kind") == 0) {
            kind = argv[i + 1];
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "display_client: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // The program may not listen yet: try again for a while.
    for (;;) {
        DisplayClient client(port);
        if (!client.Connected()) {
            if (elapsed() > seconds) {
                std::printf("display client: no display server on port %u\n", static_cast<unsigned>(port));
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        client.Name(kind);
        int nextReport = 1;
        size_t totalBytes = 0;
        while (elapsed() < seconds) {
            const size_t before = client.received.size();
            if (!client.Read()) break;
            totalBytes += client.received.size() - before;
            if (elapsed() >= nextReport) {
                std::printf("display client %s: %zu records, %s\n", kind.c_str(), totalBytes / kPfdNdRecordBytes,
                            DescribePfdNdRecord(client.Latest(kPfdNdRecordBytes)).c_str());
                std::fflush(stdout);
                ++nextReport;
            }
            // Only the newest whole record and what follows it are kept.
            const size_t whole = client.received.size() / kPfdNdRecordBytes * kPfdNdRecordBytes;
            if (whole > static_cast<size_t>(kPfdNdRecordBytes)) {
                client.received.erase(client.received.begin(),
                                      client.received.begin() + static_cast<long>(whole - kPfdNdRecordBytes));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }
}
