/*
 * Replaces the network in transport tests. A test supplies the bytes to be read, lets the code
 * under test read and write, and then inspects the output, the flush positions and the read
 * counters. The free functions at the end build the byte strings for input and for comparison.
 */
#pragma once

#include <thrift/transport/TTransportException.h>
#include <thrift/transport/TVirtualTransport.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace ThriftExtension
{
namespace Test
{

// An in-memory peer: reads come from a scripted input, at most `chunk`
// bytes per call; writes are recorded with the positions at which the
// writer flushed.
class ScriptedTransport : public apache::thrift::transport::TVirtualTransport<ScriptedTransport>
{
public:
    // The default chunk is the largest 32-bit value, so reads are then limited only by the request
    // and the remaining input.
    explicit ScriptedTransport(std::string input = std::string(), std::uint32_t chunk = 0xFFFFFFFFu)
        : m_input(std::move(input)), m_chunk(chunk)
    {
    }

    bool isOpen() const override { return m_isOpen; }
    void open() override { m_isOpen = true; }
    void close() override { m_isOpen = false; }

    // Ten bytes of input with a chunk of 4 and requests for 8 give 4, 4, 2 and then 0, which
    // Thrift takes as the end of the data. Calls that return 0 are counted too.
    std::uint32_t read(std::uint8_t* buf, std::uint32_t len)
    {
        ++m_reads;
        const std::uint32_t count =
            static_cast<std::uint32_t>(std::min<std::size_t>({len, m_chunk, m_input.size() - m_readPos}));
        std::memcpy(buf, m_input.data() + m_readPos, count);
        m_readPos += count;
        return count;
    }

    void write(const std::uint8_t* buf, std::uint32_t len)
    {
        m_output.append(reinterpret_cast<const char*>(buf), len);
    }

    // Writes of 3 and 5 bytes, each followed by a flush, record 3 and 8.
    void flush() override { m_flushes.push_back(m_output.size()); }

    // Adds behind the unread bytes, so reading can go on after the input had run out.
    void Append(const std::string& more) { m_input += more; }

    const std::string& Output() const { return m_output; }
    // The flush positions are offsets into the output, so the two are cleared together.
    void ClearOutput()
    {
        m_output.clear();
        m_flushes.clear();
    }
    // The output length at each flush.
    const std::vector<std::size_t>& Flushes() const { return m_flushes; }
    std::size_t Consumed() const { return m_readPos; }
    int Reads() const { return m_reads; }

private:
    std::string m_input;
    std::uint32_t m_chunk;
    std::size_t m_readPos = 0;
    std::string m_output;
    std::vector<std::size_t> m_flushes;
    bool m_isOpen = false;
    int m_reads = 0;
};

inline std::string BigEndian32(std::uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    // The size is given because the bytes may contain zeros: 258 becomes 00 00 01 02.
    return std::string(bytes, 4);
}

// A SASL negotiation message.
inline std::string SaslMessage(int status, const std::string& payload)
{
    return std::string(1, char(status)) + BigEndian32(static_cast<std::uint32_t>(payload.size())) + payload;
}

// A plain data frame.
inline std::string Frame(const std::string& payload)
{
    return BigEndian32(static_cast<std::uint32_t>(payload.size())) + payload;
}

} // namespace Test
} // namespace ThriftExtension
} // namespace Orvex
