#pragma once

#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{

// Everything the test server can be told, from its command line or by a test
// that runs it in-process.
struct ServerConfig
{
    int port = 0;
    // SQL scripts loaded at start, in order.
    std::vector<std::string> dataFiles;
    std::string callLogPath;
    std::string portFile;
    std::string serverVersion = "impalad version 4.1.0-RELEASE (build orvex-test)";

    // Transport: SASL GSSAPI (Kerberos) when kerberosService is set, else SASL
    // PLAIN framing when saslUser is set; TLS when certFile is set.
    std::string kerberosService;
    std::string kerberosHost = "localhost";
    std::string saslUser;
    std::string saslPassword;
    std::string certFile;
    std::string keyFile;
    // HTTP (Thrift's HTTP server transport) instead of SASL framing; Basic
    // credentials of saslUser are required when it is set.
    bool http = false;

    // Faults. They apply to the operations whose statement matches
    // faultPattern (an ECMAScript regex searched case-insensitively; empty: all).
    int delayMs = 0;
    int runningPolls = 0;
    int runningMs = 0;
    int fetchErrorBlock = 0;
    int fetchInfoBlock = 0;
    // The TOperationState reported once an operation no longer runs, instead
    // of its own (FINISHED, or ERROR for a failed statement); -1: its own.
    int finalState = -1;
    int dropFetchBlock = 0;
    // The drop fires on every matching fetch, not only the first.
    bool dropEveryTime = false;
    std::string faultPattern;
    int protocolVersion = -1;
    bool refuseOpenSession = false;
    bool getInfoError = false;
    // A TStatusCode other than 0 answers ExecuteStatement of a matching
    // statement with that status, without running it.
    int executeStatus = 0;

    // Parses the command line. Returns false with a message in `error` for a
    // bad argument; "--help" gives false and the usage text.
    bool Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};

} // namespace TestServer
} // namespace Orvex
