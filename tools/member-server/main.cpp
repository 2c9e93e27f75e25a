// The member server as a program of its own: serves on 127.0.0.1 until SIGINT or SIGTERM.
//   member-server [--db FILE] [--port N] [--token TEXT] [--cert PEM --key PEM] [--seed-demo]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "member-server/MemberServer.h"
#include "platform/engine/Log.h"

// Exit status is 2 for bad arguments, 1 when seeding or starting fails, and 0 after a signal has
// stopped the server.
int main(int argc, char** argv) {
    member::MemberServer::Options options;
    options.dbPath = "member-server.db";
    bool seedDemo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch and ends in the usage text, as
        // `--port` alone does.
        const bool hasValue = i + 1 < argc;
        if (arg == "--db" && hasValue) {
            options.dbPath = argv[++i];
        } else if (arg == "--port" && hasValue) {
            options.port = std::atoi(argv[++i]);
        } else if (arg == "--token" && hasValue) {
            options.deviceToken = argv[++i];
        } else if (arg == "--cert" && hasValue) {
            options.tlsCertFile = argv[++i];
        } else if (arg == "--key" && hasValue) {
            options.tlsKeyFile = argv[++i];
        } else if (arg == "--seed-demo") {
            seedDemo = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--db FILE] [--port N] [--token TEXT] [--cert PEM --key PEM] "
                         "[--seed-demo]\n",
                         argv[0]);
            return 2;
        }
    }
    // Log lines go to stderr, leaving stdout to the base URL printed below.
    platform::Log::AddSink([](const platform::LogEntry& entry) {
        std::fprintf(stderr, "[%s] %s\n", platform::Log::LevelName(entry.level),
                     entry.text.c_str());
    });

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask. Without it a signal could end the process by its default
    // action before Stop() runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    member::MemberServer server(options);
    if (seedDemo && !server.SeedDemoAccount()) return 1;
    if (!server.Start()) return 1;
    std::printf("%s\n", server.BaseUrl().c_str());
    // Stdout is fully buffered when piped, and main blocks next, so a reader would otherwise wait
    // for the URL.
    std::fflush(stdout);
    int received = 0;
    // A signal that arrived during startup is still pending and is taken here at once.
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
