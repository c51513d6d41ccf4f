// vindrel-localserver: the local stand-in for the app's server.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

#include "LocalServer.h"

namespace {

const char* const kHelp = R"(usage: vindrel-localserver [options]

Serves the app's server requests on 127.0.0.1 from a SQLite database seeded with sample data.

  --port N           port to listen on (default 8077, the app's default; 0 = any free port)
  --root URL         the server root the app uses, an http:// address ending in "/"
                     (default http://127.0.0.1:PORT/); a path prefix such as /srv/ is allowed
  --data DIR         folder of the database, uploads and generated pictures
                     (default ./localserver-data; seeded on first start)
  --fresh            wipe the database and pictures in DIR and seed again
  --log FILE         append one JSON line per request (secrets masked)
  --assets DIR       folder of widget_config.xml and unsock.dat for the shop
                     (default $VINDREL_ASSETS, else the source tree's assets/)
  --switch NAME      turn on an answer variant; repeatable:
                       loose-types, edge-content, emoji-update, emoji-hostile,
                       fault:<route>:<kind> with route an id (AC1, HS5, PR3, ...), a script name
                       (handscroll.php, ...), "record" (recording archives), "download" or "*",
                       and kind one of ok0, nonjson, html, http500, http404, drop, stall, drip,
                       truncate, missing:<field>; recordings also halfzip, zipslip, bomb,
                       hugesize, badcrc, garbage
  --stall-ms N       silence of the "stall" fault (default 6000)
  --drip-ms N        pause between pieces of the "drip" fault (default 1000)
  --help             this text

Switches can also be changed while running:
  POST /__control/switches?set=NAME | ?clear=NAME | ?clear=all    (GET lists them)
)";

// Leaves out untouched unless the whole text is a number from 0 to 1000000. Comparing used with
// the length turns down "80x", which stol alone would read as 80. An empty text or one too large
// for a long makes stol throw, and that ends as false too. The upper limit keeps the cast to int
// from losing digits.
bool number(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        long v = std::stol(text, &used);
        if (used != text.size() || v < 0 || v > 1000000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    localserver::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Holds i by reference, so taking a value also moves the loop past it. The next argument
        // is taken as it stands, even if it looks like an option: "--root --fresh" sets the root
        // to "--fresh". At the end of the line it exits with 2 and does not return.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "vindrel-localserver: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--port") {
            // number() lets values up to 1000000 through, so the port needs its own upper bound; 0
            // passes both tests.
            if (!number(value(), options.port) || options.port > 65535) {
                std::cerr << "vindrel-localserver: bad port\n";
                return 2;
            }
        } else if (arg == "--root") {
            options.root = value();
        } else if (arg == "--data") {
            options.dataDir = value();
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--log") {
            options.logFile = value();
        } else if (arg == "--assets") {
            options.assetsDir = value();
        } else if (arg == "--switch") {
            std::string name = value();
            // Checked while the command line is read, so a mistyped name ends the program before a
            // server is made.
            if (!localserver::LocalServer::isValidSwitch(name)) {
                std::cerr << "vindrel-localserver: unknown switch " << name << "\n";
                return 2;
            }
            options.switches.push_back(name);
        } else if (arg == "--stall-ms") {
            if (!number(value(), options.stallMs)) return 2;
        } else if (arg == "--drip-ms") {
            if (!number(value(), options.dripMs)) return 2;
        } else {
            std::cerr << "vindrel-localserver: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }

    // Signals are taken by this thread only, so the server's threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The mask has to be set before the server exists, because a thread inherits the mask of the
    // one that creates it. A blocked signal is not lost: it stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    localserver::LocalServer server(options);
    try {
        // A failed start ends with 1, while a bad command line ends with 2.
        server.start();
    } catch (const std::exception& e) {
        std::cerr << "vindrel-localserver: " << e.what() << "\n";
        return 1;
    }
    // The port is asked of the server, not of the options, because with "--port 0" the number is
    // known only after the start. std::endl flushes, so a program reading this through a pipe gets
    // the line at once.
    std::cout << "listening on http://127.0.0.1:" << server.port() << "/" << std::endl;
    if (server.root() != "http://127.0.0.1:" + std::to_string(server.port()) + "/")
        std::cout << "server root " << server.root() << std::endl;

    int received = 0;
    // The main thread sleeps here until SIGINT or SIGTERM; one that came during the start is still
    // pending and ends the wait at once. stop() then runs as ordinary code, free of the limits of
    // a signal handler.
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
