/*
 * Runs TLS over a Thrift TCP socket. open() connects TCP only; the first read, write or flush goes
 * through checkHandshake(), which creates the SSL object, shakes hands and has authorize() judge
 * the peer before data passes. The verification callback, which OpenSSL calls during the
 * handshake, shares a policy map and a list of self-signed certificates with all sockets under one
 * mutex. A socket's entries in that list last only as long as its handshake and authorization. A
 * socket whose handshake failed refuses further use.
 */
#include "ThriftExtension/TETSSLSocket.h"

#include "ThriftExtension/TESSLContext.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TEbuildErrors.h"
#include "ThriftExtension/TSSLException.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <thrift/TOutput.h>
#include <thrift/transport/TTransportException.h>

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

using apache::thrift::transport::TSocket;
using apache::thrift::transport::TTransportException;

namespace
{

// Guards both containers below. It is not recursive, so ForgetSelfSigned() and the policy
// functions must be called without holding it.
std::mutex SELF_SIGNED_MUTEX;
// Keyed by the store's address, since the callback can reach the store but not the socket. An
// entry should go before its store is freed, or a later store at the same address would inherit
// the policy.
std::map<const X509_STORE*, bool> s_isConnAllowSelfSigned;
// Certificates let through as self-signed, with the connection that did so:
// a connection whose handshake fails before its authorization still removes
// its entries.
std::multimap<const X509*, const SSL*> s_selfSignedCerts;

} // namespace

// Returning 1 lets the handshake go on despite an error. Only the two self-signed errors can be
// overruled, and only when the store's policy allows it; other results pass through unchanged.
// Accepting does not reset the stored error, so authorize() meets it again and checks it against
// the settings.
extern "C" int SslVerifyCallback(int preverifyOk, X509_STORE_CTX* storeContext)
{
    const int error = X509_STORE_CTX_get_error(storeContext);
    if (X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT != error && X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN != error)
    {
        return preverifyOk;
    }
    std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
    const auto policy = s_isConnAllowSelfSigned.find(X509_STORE_CTX_get0_store(storeContext));
    if (s_isConnAllowSelfSigned.end() == policy || !policy->second)
    {
        return preverifyOk;
    }
    // OpenSSL keeps the connection being verified as extra data of the store context.
    const SSL* ssl = static_cast<const SSL*>(
        X509_STORE_CTX_get_ex_data(storeContext, SSL_get_ex_data_X509_STORE_CTX_idx()));
    // The key is the peer's own certificate even when the error lies higher in the chain, so
    // authorize() can find it by pointer.
    s_selfSignedCerts.emplace(X509_STORE_CTX_get0_cert(storeContext), ssl);
    return 1;
}

namespace Orvex
{
namespace ThriftExtension
{

namespace
{

// Takes errno by value because the work of building a message may change it; callers save it
// before making other calls.
std::string Errors(int errnoCopy)
{
    std::string errors;
    TEbuildErrors(errors, errnoCopy);
    return errors;
}

struct FreeNames
{
    void operator()(GENERAL_NAMES* names) const { GENERAL_NAMES_free(names); }
};

// A write to a peer that has gone raises SIGPIPE, whose default action ends the
// process: a driver must neither end its application nor change how the process
// handles signals. So the signal is held back for this thread during a TLS call,
// and one the call raised is taken off before the thread's mask is given back.
class SigPipeGuard
{
public:
    SigPipeGuard()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was pending already did not come from this TLS call, so the destructor
        // must leave it pending.
        m_wasPending = 1 == sigismember(&pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }

    ~SigPipeGuard()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && 1 == sigismember(&pending, SIGPIPE))
        {
            // A zero timeout takes the pending signal at once and never waits.
            const timespec none = {};
            sigtimedwait(&m_pipe, nullptr, &none);
        }
        // Restores the saved mask instead of unblocking, so a thread that had SIGPIPE blocked
        // before keeps it blocked.
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }

    SigPipeGuard(const SigPipeGuard&) = delete;
    SigPipeGuard& operator=(const SigPipeGuard&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending;
};

} // namespace

void TETSSLSocket::SetSelfSignedPolicy(X509_STORE* store, bool allow)
{
    std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
    s_isConnAllowSelfSigned[store] = allow;
}

void TETSSLSocket::ForgetSelfSignedPolicy(X509_STORE* store)
{
    std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
    s_isConnAllowSelfSigned.erase(store);
}

std::size_t TETSSLSocket::PendingSelfSignedCount()
{
    std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
    return s_selfSignedCerts.size();
}

TETSSLSocket::TETSSLSocket(std::shared_ptr<TESSLContext> context, const std::string& host, int port,
                           const TESettings& settings)
    : TSocket(host, port), m_settings(settings), m_ctx(std::move(context))
{
}

TETSSLSocket::~TETSSLSocket()
{
    // Has to happen here: the base destructor knows only the TCP socket and would not free the SSL
    // object.
    close();
}

bool TETSSLSocket::isOpen() const
{
    // Without an SSL object the answer is false, even when TCP is connected.
    if (nullptr == m_ssl || !TSocket::isOpen())
    {
        return false;
    }
    const int shutdown = SSL_get_shutdown(m_ssl);
    // Both directions must be shut down before the connection counts as closed; one alone leaves
    // it open.
    return (SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN) !=
           (shutdown & (SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN));
}

void TETSSLSocket::open()
{
    if (isOpen() || m_server)
    {
        throw TTransportException(TTransportException::BAD_ARGS);
    }
    // The TCP connection may be open already, before the handshake.
    if (!TSocket::isOpen())
    {
        TSocket::open();
    }
}

void TETSSLSocket::ForgetSelfSigned()
{
    std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
    for (auto entry = s_selfSignedCerts.begin(); entry != s_selfSignedCerts.end();)
    {
        // The container is keyed by certificate, so finding one connection's entries takes a full
        // pass. erase() returns the next entry, which keeps the iterator valid.
        entry = entry->second == m_ssl ? s_selfSignedCerts.erase(entry) : std::next(entry);
    }
}

void TETSSLSocket::close()
{
    if (nullptr != m_ssl)
    {
        const SigPipeGuard guard;
        int result = SSL_shutdown(m_ssl);
        // 0 means that the closing notice was sent but the peer's has not arrived; the second call
        // waits for it.
        if (0 == result && m_settings.m_isTwoWaySslShutdown)
        {
            result = SSL_shutdown(m_ssl);
        }
        if (result < 0)
        {
            const int errnoCopy = errno;
            // A failed shutdown is only logged, so the cleanup below still runs.
            apache::thrift::GlobalOutput(("SSL_shutdown: " + Errors(errnoCopy)).c_str());
        }
        // Must come before m_ssl is freed and cleared, because entries are matched by that
        // pointer.
        ForgetSelfSigned();
        SSL_free(m_ssl);
        m_ssl = nullptr;
        // OpenSSL's error queue belongs to the thread, so leftovers could be blamed on another
        // connection.
        ERR_clear_error();
    }
    TSocket::close();
}

void TETSSLSocket::checkHandshake()
{
    if (!TSocket::isOpen())
    {
        throw TTransportException(TTransportException::NOT_OPEN);
    }
    // Checked before m_ssl, which is still set after a failed handshake; in the other order such a
    // connection would pass as ready.
    if (m_isHandshakeFailed)
    {
        throw TSSLException("the TLS handshake or the authorization of this connection failed before");
    }
    if (nullptr != m_ssl)
    {
        return;
    }
    // Set before the attempt and cleared as the last step, so every exception in between leaves
    // the socket marked as failed.
    m_isHandshakeFailed = true;
    m_ssl = m_ctx->createSSL();
    if (nullptr == m_ssl)
    {
        throw TSSLException("SSL_new: " + Errors(errno));
    }
    SSL_set_fd(m_ssl, static_cast<int>(socket_));
    const SigPipeGuard guard;
    const int result = m_server ? SSL_accept(m_ssl) : SSL_connect(m_ssl);
    if (result <= 0)
    {
        const int errnoCopy = errno;
        ForgetSelfSigned();
        const std::string operation = m_server ? "SSL_accept: " : "SSL_connect: ";
        throw TSSLException(operation + Errors(errnoCopy));
    }
    try
    {
        authorize();
    }
    catch (...)
    {
        ForgetSelfSigned();
        throw;
    }
    ForgetSelfSigned();
    m_isHandshakeFailed = false;
}

// Asks about the alternative names in order until one answer is not SKIP, then about the common
// names if no DNS name was present. A certificate with only IP entries therefore still reaches its
// common names. SKIP comes back when nothing decided.
AccessManager::Decision TETSSLSocket::VerifyNames(AccessManager& manager, const std::string& host,
                                                  const sockaddr_storage& peer, X509* certificate,
                                                  bool isSelfSigned)
{
    AccessManager::Decision decision = AccessManager::SKIP;
    bool hasDnsName = false;
    std::unique_ptr<GENERAL_NAMES, FreeNames> alternatives(
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr)));
    const int count = alternatives ? sk_GENERAL_NAME_num(alternatives.get()) : 0;
    for (int i = 0; i < count && AccessManager::SKIP == decision; ++i)
    {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(alternatives.get(), i);
        const char* data = reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.ia5));
        const int length = ASN1_STRING_length(name->d.ia5);
        if (GEN_DNS == name->type)
        {
            hasDnsName = true;
            decision = manager.verify(host, data, length, isSelfSigned);
        }
        else if (GEN_IPADD == name->type)
        {
            decision = manager.verify(peer, data, length);
        }
    }
    if (AccessManager::SKIP != decision || hasDnsName)
    {
        return decision;
    }
    // Common names count only for a certificate without DNS names.
    X509_NAME* subject = X509_get_subject_name(certificate);
    // The search starts after the given index: -1 begins at the first entry, i goes on behind the
    // last one found, and a negative result ends the loop.
    for (int i = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
         i >= 0 && AccessManager::SKIP == decision;
         i = X509_NAME_get_index_by_NID(subject, NID_commonName, i))
    {
        unsigned char* utf8 = nullptr;
        // Common names may be stored in several encodings, so they are compared as UTF-8. A
        // negative length means that the conversion failed, and the entry is passed over.
        const int length =
            ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, i)));
        if (length >= 0)
        {
            decision = manager.verify(host, reinterpret_cast<const char*>(utf8), length, isSelfSigned);
            OPENSSL_free(utf8);
        }
    }
    return decision;
}

void TETSSLSocket::authorize()
{
    const long result = SSL_get_verify_result(m_ssl);
    const bool isSelfSignedError =
        X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT == result || X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN == result;
    // A self-signed error needs consent twice: from the store's policy in the callback, and here
    // from this connection's settings.
    if (X509_V_OK != result && !(isSelfSignedError && m_settings.m_isAllowSelfSignedCerts))
    {
        throw TSSLException(std::string("SSL_get_verify_result(), ") + X509_verify_cert_error_string(result));
    }
    std::unique_ptr<X509, decltype(&X509_free)> certificate(SSL_get1_peer_certificate(m_ssl), &X509_free);
    bool isSelfSigned = false;
    {
        std::lock_guard<std::mutex> lock(SELF_SIGNED_MUTEX);
        // Must be asked before checkHandshake() drops this connection's entries.
        isSelfSigned = s_selfSignedCerts.count(certificate.get()) > 0;
    }
    if (!certificate)
    {
        if (0 != (SSL_get_verify_mode(m_ssl) & SSL_VERIFY_FAIL_IF_NO_PEER_CERT))
        {
            throw TSSLException("authorize: required certificate not present");
        }
        if (m_server && m_access)
        {
            throw TSSLException("authorize: certificate required for authorization");
        }
        return;
    }
    if (!m_access)
    {
        return;
    }
    sockaddr_storage peer = {};
    socklen_t peerLength = sizeof peer;
    if (0 != getpeername(static_cast<int>(socket_), reinterpret_cast<sockaddr*>(&peer), &peerLength))
    {
        // An unspecified family equals neither AF_INET nor AF_INET6, so a policy that compares
        // families finds no IP match, while host names can still decide.
        peer.ss_family = AF_UNSPEC;
    }
    const AccessManager::Decision byAddress = m_access->verify(peer);
    // An allowed address settles the matter without looking at names; SKIP goes on to them.
    if (AccessManager::ALLOW == byAddress)
    {
        return;
    }
    if (AccessManager::DENY == byAddress)
    {
        throw TSSLException("authorize: access denied based on remote IP");
    }
    switch (VerifyNames(*m_access, getHost(), peer, certificate.get(), isSelfSigned))
    {
    case AccessManager::ALLOW:
        return;
    case AccessManager::DENY:
        throw TSSLException("authorize: access denied");
    // SKIP ends here: a peer that no entry vouched for is refused.
    default:
        throw TSSLException("authorize: cannot authorize peer");
    }
}

bool TETSSLSocket::peek()
{
    // Before the handshake this returns false and does not start one.
    if (!isOpen())
    {
        return false;
    }
    checkHandshake();
    const SigPipeGuard guard;
    std::uint8_t byte = 0;
    // Looks at one byte without consuming it, so the next read still gets it.
    const int result = SSL_peek(m_ssl, &byte, 1);
    if (result < 0)
    {
        throw TSSLException("SSL_peek: " + Errors(errno));
    }
    if (0 == result)
    {
        ERR_clear_error();
    }
    return result > 0;
}

std::uint32_t TETSSLSocket::read(std::uint8_t* buf, std::uint32_t len)
{
    checkHandshake();
    // TLS 1.3 may answer on its own while reading.
    const SigPipeGuard guard;
    for (int attempt = 1; attempt <= maxRecvRetries_; ++attempt)
    {
        // SSL_get_error() consults the thread's error queue, so it must be empty before the call
        // or an old error would distort the result.
        ERR_clear_error();
        const int result = SSL_read(m_ssl, buf, static_cast<int>(len));
        if (result >= 0)
        {
            // 0 is handed on as the end of the stream.
            return static_cast<std::uint32_t>(result);
        }
        const int errnoCopy = errno;
        // Only a system call broken off by a signal is tried again: OpenSSL must have queued no
        // error of its own, and errno must be EINTR. errno was copied first because these calls
        // may change it.
        const bool isInterrupted =
            SSL_ERROR_SYSCALL == SSL_get_error(m_ssl, result) && 0 == ERR_peek_error() && EINTR == errnoCopy;
        if (!isInterrupted || attempt == maxRecvRetries_)
        {
            throw TSSLException("SSL_read: " + Errors(errnoCopy));
        }
    }
    // Reached only when the retry limit is below 1, so that no read was tried.
    return 0;
}

void TETSSLSocket::write(const std::uint8_t* buf, std::uint32_t len)
{
    checkHandshake();
    const SigPipeGuard guard;
    // Continues behind the bytes already accepted until all are sent. A length of 0 still
    // completes the handshake but writes nothing.
    for (std::uint32_t written = 0; written < len;)
    {
        ERR_clear_error();
        const int result = SSL_write(m_ssl, buf + written, static_cast<int>(len - written));
        if (result <= 0)
        {
            throw TSSLException("SSL_write: " + Errors(errno));
        }
        written += static_cast<std::uint32_t>(result);
    }
}

void TETSSLSocket::flush()
{
    checkHandshake();
    // Flushes OpenSSL's write side directly, as write() has already passed its data to SSL_write()
    // and keeps none back.
    BIO* bio = SSL_get_wbio(m_ssl);
    if (nullptr == bio)
    {
        throw TSSLException("SSL_get_wbio returns NULL");
    }
    if (1 != BIO_flush(bio))
    {
        throw TSSLException("BIO_flush: " + Errors(errno));
    }
}

} // namespace ThriftExtension
} // namespace Orvex
