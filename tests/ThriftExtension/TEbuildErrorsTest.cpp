/*
 * Pins down how TEbuildErrors turns OpenSSL's error queue into one string and what TSSLException
 * reports. The queue outlives a test, so the queue tests clear it before they rely on its content.
 */
#include "ThriftExtension/TEbuildErrors.h"
#include "ThriftExtension/TSSLException.h"

#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <cstring>

using namespace Orvex::ThriftExtension;

TEST(TEbuildErrors, WithAnEmptyQueueTellsTheSystemErrorOrTheCode)
{
    ERR_clear_error();
    std::string errors;
    TEbuildErrors(errors, 0);
    EXPECT_EQ(errors, "error code: 0");

    errors.clear();
    // With nothing queued, a nonzero errno value gives the system's text for it; 0 gives the fixed
    // form above.
    TEbuildErrors(errors, ENOENT);
    EXPECT_EQ(errors, std::strerror(ENOENT));
}

TEST(TEbuildErrors, JoinsTheQueuedErrorsAndEmptiesTheQueue)
{
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr);
    ERR_clear_error();
    ERR_put_error(ERR_LIB_SSL, 0, SSL_R_NO_CIPHER_MATCH, __FILE__, __LINE__);
    // A reason OpenSSL has no text for.
    ERR_put_error(ERR_LIB_USER, 0, 4000, __FILE__, __LINE__);
    const unsigned long unknown = ERR_PACK(ERR_LIB_USER, 0, 4000);
    std::string errors;
    // ENOENT leaves no trace in the result, because a queue with entries takes precedence over the
    // errno argument.
    TEbuildErrors(errors, ENOENT);
    EXPECT_EQ(errors, "no cipher match; SSL error # " + std::to_string(unknown));
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST(TSSLException, WhatIsTheMessageOrTheClassName)
{
    EXPECT_STREQ(TSSLException("").what(), "TSSLException");
    const TSSLException failure("SSL_read: broken");
    EXPECT_STREQ(failure.what(), "SSL_read: broken");
    EXPECT_EQ(failure.getType(), apache::thrift::transport::TTransportException::INTERNAL_ERROR);
}
