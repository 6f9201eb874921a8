/*
 * Exercises TETSaslClientTransport with the real SASL library behind it and a ScriptedTransport as
 * the peer. The sasl_client_init defined here takes the place of the library's own, counts the
 * calls, fails one on request and otherwise passes them on. Callback tests fetch the table with
 * GetCallbacks, turn an entry into its true function type with As and call it as the library
 * would. Tests of the initialization run in a child process, because the library and the counters
 * are shared by the whole process.
 */
#include "ThriftExtension/TETSaslClientTransport.h"

#include "Support/ErrorException.h"
#include "ThriftExtension/TESettings.h"

#include "ThriftExtension/LineRecorder.h"
#include "ThriftExtension/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::Test;

namespace
{
// Atomic because transports built on several threads may reach the replaced function at the same
// time.
std::atomic<int> s_clientInits{0};
std::atomic<int> s_failNextInit{0};
} // namespace

// Counts the library's initializations and can make the next one fail; the
// real function does the work.
extern "C" int sasl_client_init(const sasl_callback_t* callbacks)
{
    ++s_clientInits;
    // Reading and clearing the flag in one step makes exactly one call fail; the next one goes
    // through to the library.
    if (s_failNextInit.exchange(0))
    {
        return SASL_NOMEM;
    }
    using Init = int (*)(const sasl_callback_t*);
    // RTLD_NEXT looks for the definition after this one in the search order. Calling the function
    // by name would only come back here and recurse without end.
    static const Init real = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "sasl_client_init"));
    return real(callbacks);
}

namespace
{

// Also the starting point for the Kerberos test, which changes the mechanism and uses the service
// name set here.
TESettings PlainSettings()
{
    TESettings settings;
    settings.m_saslAuthMech = PLAIN;
    settings.m_uid = "ada";
    settings.m_pwd = "p4ss";
    settings.m_krbServiceName = "impala";
    settings.m_krbHostFQDN = "localhost";
    return settings;
}

TEST(TETSaslClientTransport, PlainSendsTheUserAndPasswordOfTheSettings)
{
    TESettings settings = PlainSettings();
    LineRecorder log(Orvex::Support::LOG_TRACE);
    auto peer = std::make_shared<ScriptedTransport>(SaslMessage(5, ""));
    TETSaslClientTransport transport(peer, settings, log);
    transport.open();
    // The PLAIN response has an empty first field, then user and password, each after a zero byte:
    // 1 + 3 + 1 + 4 = 9 bytes. The length must be given, since the literal starts with a zero byte
    // and would otherwise make an empty string.
    EXPECT_EQ(peer->Output(), SaslMessage(1, "PLAIN") + SaslMessage(2, std::string("\0ada\0p4ss", 9)));
}

struct Entry
{
    unsigned long id;
    const void* context;
};

// The table carries no count and is walked up to SASL_CB_LIST_END. That end entry is included, so
// the size is one more than the number of usable callbacks.
std::vector<Entry> Entries(const TETSaslClientTransport& transport)
{
    std::vector<Entry> entries;
    for (const sasl_callback_t* callback = transport.GetCallbacks();; ++callback)
    {
        entries.push_back({callback->id, callback->context});
        if (SASL_CB_LIST_END == callback->id)
        {
            return entries;
        }
    }
}

// The table stores every function under one generic type. The caller must name the exact signature
// that belongs to the entry's id, as calling through a wrong one is undefined behaviour.
template <typename Function> Function As(const sasl_callback_t& callback)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(callback.proc));
}

TEST(TETSaslClientTransport, KerberosCallbacksAnswerFromTheSettings)
{
    TESettings settings = PlainSettings();
    settings.m_saslAuthMech = KERBEROS;
    settings.m_krbRealm = "ORVEX.TEST";
    LineRecorder log(Orvex::Support::LOG_TRACE);
    TETSaslClientTransport transport(std::make_shared<ScriptedTransport>(), settings, log);
    const auto entries = Entries(transport);
    // Four callbacks and the end entry; the fixed order is what lets the code below index the
    // table directly.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].id, unsigned(SASL_CB_LOG));
    EXPECT_EQ(entries[1].id, unsigned(SASL_CB_AUTHNAME));
    EXPECT_EQ(entries[2].id, unsigned(SASL_CB_GETREALM));
    EXPECT_EQ(entries[3].id, unsigned(SASL_CB_GETOPT));
    const sasl_callback_t* callbacks = transport.GetCallbacks();

    const char* text = nullptr;
    unsigned length = 0;
    auto authName = As<int (*)(void*, int, const char**, unsigned*)>(callbacks[1]);
    // With Kerberos the name handed to the library is the service name, not m_uid, and the length
    // leaves out the terminating zero.
    EXPECT_EQ(authName(callbacks[1].context, SASL_CB_AUTHNAME, &text, &length), SASL_OK);
    EXPECT_STREQ(text, "impala");
    EXPECT_EQ(length, 6u);
    // Each callback checks the id it is asked for and refuses one it was not registered for.
    EXPECT_EQ(authName(callbacks[1].context, SASL_CB_USER, &text, &length), SASL_BADPARAM);

    auto realm = As<int (*)(void*, int, const char**, const char**)>(callbacks[2]);
    // The configured realm is not among the offered ones, which shows that the answer comes from
    // the settings and ignores this list.
    const char* offered[] = {"OTHER", nullptr};
    EXPECT_EQ(realm(callbacks[2].context, SASL_CB_GETREALM, offered, &text), SASL_OK);
    EXPECT_STREQ(text, "ORVEX.TEST");
    EXPECT_EQ(realm(callbacks[2].context, SASL_CB_AUTHNAME, offered, &text), SASL_FAIL);

    auto option = As<int (*)(void*, const char*, const char*, const char**, unsigned*)>(callbacks[3]);
    // One question to the option callback. A null answer means that the callback must decline and
    // leave no text behind.
    struct OptionCase
    {
        TEKrbADUserNameCase nameCase;
        const char* plugin;
        const char* key;
        int result;
        const char* answer;
    };
    const OptionCase cases[] = {
        {UPPER_CASE, "gssapi", "aduSERnamecase", SASL_OK, "Upper"},
        {LOWER_CASE, "GSSAPI", "ADUserNameCase", SASL_OK, "Lower"},
        {UNCHANGED, "GSSAPI", "ADUserNameCase", SASL_BADPARAM, nullptr},
        {UPPER_CASE, "PLAIN", "ADUserNameCase", SASL_BADPARAM, nullptr},
        {UPPER_CASE, "GSSAPI", "log_level", SASL_BADPARAM, nullptr},
        {UPPER_CASE, nullptr, "ADUserNameCase", SASL_BADPARAM, nullptr},
    };
    for (const auto& c : cases)
    {
        // The settings change after the transport was built, so the callback has to read them
        // through its context at each call instead of keeping a copy.
        settings.m_krbADUserNameCase = c.nameCase;
        // The marker shows whether the callback writes its output: a refusal must replace it with
        // null and set the length to 0. Both accepted answers, "Upper" and "Lower", have five
        // letters. Without a plug-in name only the result code is checked.
        text = "unset";
        EXPECT_EQ(option(callbacks[3].context, c.plugin, c.key, &text, &length), c.result) << c.key;
        if (nullptr != c.plugin)
        {
            EXPECT_EQ(text ? std::string(text) : "", c.answer ? c.answer : "") << c.key;
            EXPECT_EQ(length, c.answer ? 5u : 0u);
        }
    }

    // The library's messages are text, never a format.
    auto logging = As<int (*)(void*, int, const char*)>(callbacks[0]);
    // If this text were used as a format, %s and %n would reach for arguments that do not exist.
    EXPECT_EQ(logging(callbacks[0].context, SASL_LOG_ERR, "bad %s %n"), SASL_OK);
    EXPECT_EQ(logging(callbacks[0].context, SASL_LOG_NOTE, "note"), SASL_OK);
    EXPECT_EQ(logging(callbacks[0].context, SASL_LOG_TRACE, "trace"), SASL_OK);
    EXPECT_EQ(logging(callbacks[0].context, SASL_LOG_ERR, nullptr), SASL_BADPARAM);
    const std::string where = " Orvex::ThriftExtension|TETSaslClientTransport::SaslLoggingCallback: ";
    // Four calls give three lines, because the null message is refused without logging. The
    // library's error, note and trace levels arrive as ERROR, INFO and DEBUG.
    EXPECT_EQ(log.m_lines, (std::vector<std::string>{"ERROR" + where + "bad %s %n", "INFO " + where + "note",
                                                     "DEBUG" + where + "trace"}));
}

TEST(TETSaslClientTransport, KerberosWithoutServiceNameOrRealmRegistersNeither)
{
    TESettings settings;
    settings.m_saslAuthMech = KERBEROS;
    LineRecorder log(Orvex::Support::LOG_OFF);
    TETSaslClientTransport transport(std::make_shared<ScriptedTransport>(), settings, log);
    const auto entries = Entries(transport);
    // Only the log and option callbacks and the end entry remain: an empty service name or realm
    // is left out of the table rather than offered as an empty answer.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].id, unsigned(SASL_CB_GETOPT));
    EXPECT_EQ(entries[1].context, &settings);
}

TEST(TETSaslClientTransport, PlainSecretBlockHoldsThePassword)
{
    TESettings settings = PlainSettings();
    LineRecorder log(Orvex::Support::LOG_OFF);
    TETSaslClientTransport transport(std::make_shared<ScriptedTransport>(), settings, log);
    const sasl_callback_t* callbacks = transport.GetCallbacks();
    ASSERT_EQ(Entries(transport).size(), 4u);
    // The context is the address of the string inside the settings, not of a copy, so the settings
    // must outlive the transport.
    EXPECT_EQ(callbacks[1].context, &settings.m_uid);
    auto secret = As<int (*)(sasl_conn_t*, void*, int, sasl_secret_t**)>(callbacks[2]);
    sasl_secret_t* block = nullptr;
    EXPECT_EQ(secret(nullptr, callbacks[2].context, SASL_CB_PASS, &block), SASL_OK);
    ASSERT_NE(block, nullptr);
    // The length covers the four password bytes only; the zero checked next lies just behind them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data), block->len), "p4ss");
    EXPECT_EQ(block->data[block->len], '\0');
    EXPECT_EQ(secret(nullptr, callbacks[2].context, SASL_CB_USER, &block), SASL_FAIL);
}

// Both run in a process of their own, where nothing has initialized the
// library yet: finishing it in mid-process makes some of its plug-ins leak.
TEST(TETSaslClientTransport, ConcurrentTransportsInitializeTheLibraryOnce)
{
    // The threadsafe style starts the test program anew for the child, so the library is
    // uninitialized there and both counters start at 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = []
    {
        TESettings settings = PlainSettings();
        LineRecorder log(Orvex::Support::LOG_OFF);
        std::atomic<bool> go{false};
        std::atomic<int> opened{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
        {
            threads.emplace_back(
                [&]
                {
                    // The threads wait here until all four exist, which makes their constructors
                    // overlap and compete for the initialization.
                    while (!go)
                    {
                        std::this_thread::yield();
                    }
                    auto peer = std::make_shared<ScriptedTransport>(SaslMessage(5, ""));
                    TETSaslClientTransport transport(peer, settings, log);
                    transport.open();
                    ++opened;
                });
        }
        go = true;
        for (auto& thread : threads)
        {
            thread.join();
        }
        // The parent matches this text as well as the exit code, so a failure shows which of the
        // two numbers was off.
        std::fprintf(stderr, "opened %d, initialized %d\n", opened.load(), s_clientInits.load());
        std::exit(4 == opened && 1 == s_clientInits ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "opened 4, initialized 1");
}

TEST(TETSaslClientTransport, AFailedInitializationIsReportedAndTriedAgainByTheNextTransport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = []
    {
        // Set inside the child, where it affects just the first initialization.
        s_failNextInit = 1;
        TESettings settings = PlainSettings();
        LineRecorder log(Orvex::Support::LOG_OFF);
        try
        {
            // The constructor itself is expected to throw; open is not called here at all.
            TETSaslClientTransport transport(std::make_shared<ScriptedTransport>(), settings, log);
            std::fprintf(stderr, "built without the library\n");
            std::exit(1);
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            // The error has to carry the library's own text for SASL_NOMEM as its single
            // parameter.
            const bool expected =
                e.GetMessageKeyOrText() == Orvex::Support::orvex_wstring("TEFailedInitializeSaslClientLib") &&
                200 == e.GetComponentId() && 1 == e.GetMessageParams().size() &&
                e.GetMessageParams()[0] ==
                    Orvex::Support::orvex_wstring(sasl_errstring(SASL_NOMEM, nullptr, nullptr));
            std::fprintf(stderr, "raised %s\n",
                         expected ? "TEFailedInitializeSaslClientLib" : "something else");
        }
        // The failure must not be remembered as done: this transport initializes again, so the
        // count is 2, one failed call and one that worked.
        TETSaslClientTransport transport(std::make_shared<ScriptedTransport>(), settings, log);
        std::fprintf(stderr, "initialized %d times\n", s_clientInits.load());
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "raised TEFailedInitializeSaslClientLib\ninitialized 2 times");
}

} // namespace
