#pragma once
// A loopback HTTP front for the member server that answers badly at random: late, with junk,
// with a 500 or by dropping the connection. The app talks to the front as to the server; each
// request is either passed on to the server and its answer relayed, or meets a fault, drawn from
// a seeded random source of its own for each request path, so a run with the same seed meets the
// same faults in the same order.
//
// A junk, 500 or drop fault comes either before the server saw the request (nothing stored) or
// after it (the server did its work and the answer is lost): the second is how a trainee ends up
// sending one result twice.
//
// Late answers wait for the caller's clock, not the wall clock: a slow request has been passed on
// to the server at once and its answer is held until the caller's Tick reaches its due time, set
// at the first Tick after the request arrived (its arrival time plus the drawn delay). A caller on
// a virtual clock keeps the clock still while a request is in flight and not held (Holding() says
// how many are held), so every answer lands at the same virtual moment in every run.
//
// Each connection carries one request (the answer says "Connection: close"); request bodies need a
// Content-Length (a chunked body is refused with 411), and "Expect: 100-continue" is answered.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

class FaultInjectingProxy {
public:
    enum class Fault { None, Slow, Junk, ServerError, Drop };
    static constexpr int kFaultKinds = 5;
    static const char* FaultName(Fault fault);

    struct Options {
        std::string backendUrl;  // "http://127.0.0.1:PORT" (plain HTTP only)
        std::uint32_t seed = 1;
        // The chance of each fault per request; the rest pass.
        double slow = 0.10;
        double junk = 0.07;
        double serverError = 0.07;
        double drop = 0.07;
        // Of a junk, 500 or drop fault: the chance that the server handled the request first.
        double afterServer = 0.5;
        // Delays of slow answers in seconds of the caller's clock: most are short, the others
        // longer than a caller's wait of a minute.
        double shortDelayMin = 0.5;
        double shortDelayMax = 40;
        double longShare = 0.35;
        double longDelayMin = 62;
        double longDelayMax = 150;
    };

    struct Counts {
        int requests = 0;
        std::array<int, kFaultKinds> faults{};  // by Fault
        int afterServer = 0;                    // junk, 500 and drop faults the server had handled
        int longDelays = 0;                     // slow answers held past a minute
    };

    explicit FaultInjectingProxy(Options options);
    ~FaultInjectingProxy();  // Stop()
    FaultInjectingProxy(const FaultInjectingProxy&) = delete;
    FaultInjectingProxy& operator=(const FaultInjectingProxy&) = delete;

    // Listens on a free loopback port; false when it cannot.
    bool Start();
    // Lets every held answer go, ends the connections and joins every thread.
    void Stop();
    std::string BaseUrl() const;

    // The caller's clock, in seconds: due times of new held answers are set, and the answers
    // whose time has come are let go.
    void Tick(double now);
    // Answers held back for the caller's clock right now.
    std::size_t Holding() const;
    // Lets every held answer go now.
    void ReleaseAll();

    // What was met so far, by request path, and in all.
    std::map<std::string, Counts> CountsByPath() const;
    Counts Total() const;
    // The faults drawn for the requests of a path, in arrival order.
    std::vector<Fault> Drawn(const std::string& path) const;

    // Faults are drawn only while on (default); off, every request passes.
    void SetFaultsOn(bool on) { faultsOn_ = on; }

private:
    struct Request;
    struct Decision {
        Fault fault = Fault::None;
        bool afterServer = false;
        double delay = 0;
        int variant = 0;
    };
    struct Hold {
        double delay = 0;
        double due = -1;  // set at the first Tick
        bool released = false;
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    void Serve(int fd);
    bool ReadRequest(int fd, Request& request);
    Decision Decide(const std::string& path);
    // The server's whole answer to the request (status line, headers and body), or empty.
    std::string PassOn(const Request& request);
    void WaitForClock(double delay);
    std::string JunkAnswer(const Decision& d, const std::string& serverAnswer, std::mt19937& junk);
    // Joins the workers that are done (workersMutex_ held).
    void ReapWorkersLocked();

    Options options_;
    std::string backendHost_;
    int backendPort_ = 0;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> faultsOn_{true};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::mt19937> rngs_;  // by path
    std::map<std::string, Counts> counts_;
    std::map<std::string, std::vector<Fault>> drawn_;
    std::map<std::uint64_t, Hold> holds_;
    std::uint64_t nextHold_ = 1;

    std::mutex workersMutex_;
    std::list<Worker> workers_;
};
