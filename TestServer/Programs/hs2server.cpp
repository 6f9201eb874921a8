// hs2server: the project's HiveServer2 test server.
#include "TestServer/ServerConfig.h"
#include "TestServer/StatementError.h"
#include "TestServer/TestServer.h"

#include <thrift/Thrift.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#ifndef ORVEX_SAMPLE_DATA
#define ORVEX_SAMPLE_DATA ""
#endif

int main(int argc, char** argv)
{
    using namespace Orvex::TestServer;
    // Die with the process that started us (a test or a script), so no server is left behind.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
    {
        return 0;
    }

    ServerConfig config;
    std::string error;
    if (!config.Parse(argc, argv, error))
    {
        std::cerr << error;
        return argc > 1 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    if (config.dataFiles.empty() && *ORVEX_SAMPLE_DATA)
    {
        config.dataFiles = {ORVEX_SAMPLE_DATA};
    }

    // SIGTERM and SIGINT are taken by sigwait below, in this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});

    try
    {
        TestServer server(config);
        server.Start();
        std::cout << "hs2server listening on 127.0.0.1 port " << server.Port() << std::endl;
        if (!config.portFile.empty())
        {
            // Written whole under a temporary name, so a reader never sees half a number.
            const std::string temporary = config.portFile + ".tmp";
            std::ofstream(temporary) << server.Port() << "\n";
            std::rename(temporary.c_str(), config.portFile.c_str());
        }
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    }
    catch (const StatementError& e)
    {
        std::cerr << "hs2server: " << e.Message() << "\n";
        return 1;
    }
    catch (const apache::thrift::TException& e)
    {
        std::cerr << "hs2server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
