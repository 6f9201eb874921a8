/*
 * Stands in for a SASL mechanism so that transports can be tested with predictable bytes. The
 * constructor fixes the script; evaluateChallengeOrResponse then plays it one call at a time,
 * while challenges and unwrapped lengths are recorded for the test to look at. All answers go
 * through one shared buffer.
 */
#pragma once

#include "ThriftExtension/sasl/TSasl.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace ThriftExtension
{
namespace Test
{

// A SASL mechanism without the library: its initial response, the number
// of server challenges after which it is complete, its strength factor; the
// security layer copies bytes (wrap adds the 4-byte length, unwrap drops it).
class FakeSasl : public sasl::TSasl
{
public:
    FakeSasl(std::string mechanism, std::string initialResponse, int stepsToComplete, std::uint32_t ssf = 0)
        : m_mechanism(std::move(mechanism)), m_initialResponse(std::move(initialResponse)),
          m_stepsToComplete(stepsToComplete), m_ssf(ssf)
    {
    }

    // The first call only starts the exchange: its challenge is neither used nor recorded. With
    // stepsToComplete 2 the calls return the initial response, "response1" and "response2", and
    // the mechanism is complete after the third. With 0 it is complete after the first.
    const std::uint8_t* evaluateChallengeOrResponse(const std::uint8_t* challenge, std::uint32_t length,
                                                    std::uint32_t* outLength) override
    {
        if (!m_isStarted)
        {
            m_isStarted = true;
            m_isComplete = 0 == m_stepsToComplete;
            return Answer(m_initialResponse, outLength);
        }
        m_challenges.emplace_back(reinterpret_cast<const char*>(challenge), length);
        m_isComplete = static_cast<int>(m_challenges.size()) >= m_stepsToComplete;
        return Answer("response" + std::to_string(m_challenges.size()), outLength);
    }

    std::string getMechanismName() override { return m_mechanism; }
    bool hasInitialResponse() override { return true; }
    std::uint32_t GetNegotiatedSSF() override { return m_ssf; }

    const std::uint8_t* wrap(const std::uint8_t* data, int offset, std::uint32_t length,
                             std::uint32_t* outLength) override
    {
        // Four placeholder bytes are put in front and then filled with the length, highest byte
        // first: 5 bytes of data become 00 00 00 05 and the data, 9 bytes in all.
        m_output = std::string(4, '\0') + std::string(reinterpret_cast<const char*>(data) + offset, length);
        for (int i = 0; i < 4; ++i)
        {
            m_output[i] = char(length >> (24 - 8 * i));
        }
        *outLength = static_cast<std::uint32_t>(m_output.size());
        return reinterpret_cast<const std::uint8_t*>(m_output.data());
    }

    // The length counts the 4-byte prefix, so it must be at least 4. The prefix is skipped without
    // being compared with the length.
    const std::uint8_t* unwrap(const std::uint8_t* data, int offset, std::uint32_t length,
                               std::uint32_t* outLength) override
    {
        m_unwrapped.push_back(length);
        m_output.assign(reinterpret_cast<const char*>(data) + offset + 4, length - 4);
        *outLength = length - 4;
        return reinterpret_cast<const std::uint8_t*>(m_output.data());
    }

    const std::vector<std::string>& Challenges() const { return m_challenges; }
    // The length of every frame handed to unwrap.
    const std::vector<std::uint32_t>& Unwrapped() const { return m_unwrapped; }

private:
    // Copies the text into the member because the caller may pass a temporary, which would be gone
    // before the returned pointer is used.
    const std::uint8_t* Answer(const std::string& text, std::uint32_t* outLength)
    {
        m_output = text;
        *outLength = static_cast<std::uint32_t>(m_output.size());
        return reinterpret_cast<const std::uint8_t*>(m_output.data());
    }

    std::string m_mechanism;
    std::string m_initialResponse;
    int m_stepsToComplete;
    std::uint32_t m_ssf;
    bool m_isStarted = false;
    std::vector<std::string> m_challenges;
    std::vector<std::uint32_t> m_unwrapped;
    // Holds the latest result of evaluateChallengeOrResponse, wrap or unwrap; a returned pointer
    // is good only until the next call of one of them.
    std::string m_output;
};

} // namespace Test
} // namespace ThriftExtension
} // namespace Orvex
