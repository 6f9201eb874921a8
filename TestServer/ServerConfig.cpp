/*
 * Turns the command line into the settings the test server runs with. Parse walks the arguments
 * once, writing each value straight into its member, then does the checks that need the whole
 * line: reading the password file and pairing the TLS files. It stops at the first problem, and
 * options already handled keep their new values, so a configuration should not be used after Parse
 * returns false.
 */
#include "TestServer/ServerConfig.h"

#include "TCLIService_types.h"

#include <algorithm>
#include <fstream>

namespace Orvex
{
namespace TestServer
{

namespace
{
// Fails for a file that cannot be opened and for one with no content. A file whose first line is
// blank succeeds with an empty value. The line break is not part of the value.
bool ReadFirstLine(const std::string& path, std::string& value)
{
    std::ifstream in(path);
    return static_cast<bool>(std::getline(in, value));
}

// Accepts the text only if all of it is a number: for "12ab" stoi stops after 2 of 4 characters,
// so the result is false, although `value` is already 12. Empty text and numbers too large for an
// int make stoi throw, which also gives false.
bool ToInt(const std::string& text, int& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

// Also used by Parse, for --help and after an unknown option. The text is separate from the
// parsing code, so a new option has to be added in both places.
std::string ServerConfig::Usage()
{
    return "usage: hs2server [options]\n"
           "  --port N                 listen on 127.0.0.1:N (0 picks a free port; default 0)\n"
           "  --port-file FILE         also write the port number to FILE\n"
           "  --data FILE              load an SQL script (repeatable; default: the sample data)\n"
           "  --call-log FILE          record every call and statement, one per line\n"
           "  --server-version TEXT    the DBMS version GetInfo answers\n"
           "  --sasl-user USER         require SASL PLAIN framing with this user\n"
           "  --sasl-password-file F   the password of that user (first line of F)\n"
           "  --kerberos-service S     require SASL GSSAPI for principal S/HOST (keytab: KRB5_KTNAME)\n"
           "  --kerberos-host HOST     the host part of that principal (default localhost)\n"
           "  --tls-cert FILE          serve TLS 1.2+ with this PEM certificate chain\n"
           "  --tls-key FILE           and this PEM private key\n"
           "  --http                   serve over HTTP; with --sasl-user, require its Basic credentials\n"
           "  --delay-ms N             sleep N ms at the start of every call\n"
           "  --running-polls N        report RUNNING for N status polls of an operation\n"
           "  --running-ms N           report RUNNING for N ms after an operation starts\n"
           "  --fetch-error-block K    answer fetch number K of an operation with an error status\n"
           "  --fetch-info-block K     answer fetch number K with SUCCESS_WITH_INFO (rows included)\n"
           "  --final-state NAME       report this TOperationState (e.g. PENDING_STATE) after running\n"
           "  --drop-fetch-block K     drop the connection at fetch number K (once)\n"
           "  --drop-every-time        with --drop-fetch-block: drop at every such fetch\n"
           "  --fault-pattern REGEX    faults apply only to statements matching REGEX\n"
           "  --protocol-version N     answer OpenSession with TProtocolVersion N\n"
           "  --refuse-open-session    answer OpenSession with an error status\n"
           "  --getinfo-error          answer GetInfo with an error status\n"
           "  --execute-status N       answer ExecuteStatement with TStatusCode N, not running it\n";
}

// Options without a value are matched first, since everything after them takes the next argument
// as its value. When a single-value option is repeated, the last one wins; --data adds to the list
// instead.
bool ServerConfig::Parse(int argc, char** argv, std::string& error)
{
    std::string passwordFile;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--help")
        {
            error = Usage();
            return false;
        }
        if (option == "--http")
        {
            http = true;
            continue;
        }
        if (option == "--drop-every-time")
        {
            dropEveryTime = true;
            continue;
        }
        // The conditional expression selects the member itself, not a copy, so the assignment sets
        // the chosen flag.
        if (option == "--refuse-open-session" || option == "--getinfo-error")
        {
            (option == "--getinfo-error" ? getInfoError : refuseOpenSession) = true;
            continue;
        }
        // This comes before the name is looked up, so an unknown option in last place is also
        // reported as missing its value.
        if (i + 1 >= argc)
        {
            error = "missing value after " + option;
            return false;
        }
        // Moves past the value so that the loop does not read it as an option. It is taken as it
        // stands, even when it starts with dashes: "--data --http" names a script called "--http".
        const std::string value = argv[++i];
        struct IntOption
        {
            const char* name;
            int* target;
        };
        // Each row ties a name to the member it sets, so "--port 8080" stores 8080 in `port`. A
        // new integer option needs only a row here and its line in Usage. The number's range is
        // not checked at this point.
        const IntOption intOptions[] = {
            {"--port", &port},
            {"--delay-ms", &delayMs},
            {"--running-polls", &runningPolls},
            {"--running-ms", &runningMs},
            {"--fetch-error-block", &fetchErrorBlock},
            {"--fetch-info-block", &fetchInfoBlock},
            {"--drop-fetch-block", &dropFetchBlock},
            {"--protocol-version", &protocolVersion},
            {"--execute-status", &executeStatus},
        };
        bool handled = false;
        for (const auto& intOption : intOptions)
        {
            if (option == intOption.name)
            {
                if (!ToInt(value, *intOption.target))
                {
                    error = "not a number after " + option + ": " + value;
                    return false;
                }
                handled = true;
            }
        }
        // Skips the text options below, whose final else would reject a number option as unknown.
        if (handled)
        {
            continue;
        }
        if (option == "--data")
            dataFiles.push_back(value);
        else if (option == "--call-log")
            callLogPath = value;
        else if (option == "--port-file")
            portFile = value;
        else if (option == "--server-version")
            serverVersion = value;
        else if (option == "--sasl-user")
            saslUser = value;
        else if (option == "--sasl-password-file")
            passwordFile = value;
        else if (option == "--kerberos-service")
            kerberosService = value;
        else if (option == "--kerberos-host")
            kerberosHost = value;
        else if (option == "--tls-cert")
            certFile = value;
        else if (option == "--tls-key")
            keyFile = value;
        else if (option == "--final-state")
        {
            // Searches Thrift's generated table from number to name by its names, so the spelling
            // and case must match exactly. The number is what gets stored.
            const auto& names = HS2::_TOperationState_VALUES_TO_NAMES;
            const auto found = std::find_if(names.begin(), names.end(),
                                            [&](const auto& entry) { return value == entry.second; });
            if (found == names.end())
            {
                error = "unknown operation state " + value;
                return false;
            }
            finalState = found->first;
        }
        else if (option == "--fault-pattern")
            faultPattern = value;
        else
        {
            error = "unknown option " + option + "\n" + Usage();
            return false;
        }
    }
    // Read after the loop, so --sasl-password-file may come before or after --sasl-user, and only
    // the last file named is opened.
    if (!passwordFile.empty() && !ReadFirstLine(passwordFile, saslPassword))
    {
        error = "cannot read " + passwordFile;
        return false;
    }
    // True when exactly one of the two is set; both or neither is accepted.
    if (certFile.empty() != keyFile.empty())
    {
        error = "--tls-cert and --tls-key go together";
        return false;
    }
    return true;
}

} // namespace TestServer
} // namespace Orvex
