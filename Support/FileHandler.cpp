/*
 * Keeps one log file that opens on first use, takes a formatted line at a time and moves through
 * numbered older files at a size limit. CanWrite or a write tries once to open the path;
 * m_isOpenAttempted records that, so a failure is reported by later writes instead of being
 * retried until SetFilepath clears the flag. Locked methods call each other while holding
 * m_fileLock, which therefore has to be re-entrant. Two static helpers turn setting text into the
 * limits.
 */
#include "Support/FileHandler.h"

#include "Support/CriticalSectionLock.h"
#include "Support/FileSystemUtils.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/NumberConverter.h"
#include "Support/ProductException.h"

#include <cmath>
#include <limits>

using namespace Orvex::Support;

namespace
{
    const char* const WHITE_SPACE = "\t\n\v\f\r ";

    // The error number that "CannotOpenFile" read right after the failed open;
    // errno itself may have changed since.
    orvex_wstring OpenErrorOf(const ErrorException& in_error)
    {
        const std::vector<orvex_wstring>& params = in_error.GetMessageParams();
        return (2 <= params.size()) ? params[1] : orvex_wstring("0");
    }

    void DropTrailingWhiteSpace(std::string& io_text)
    {
        const std::string::size_type last = io_text.find_last_not_of(WHITE_SPACE);
        // Text of nothing but white space becomes empty.
        io_text.erase((std::string::npos == last) ? 0 : last + 1);
    }
}

FileHandler::FileHandler(const orvex_wstring& in_path, std::uint32_t in_maxFileSize, std::uint32_t in_maxFileCount) :
    m_isOpenAttempted(false),
    m_maxFileSize(in_maxFileSize),
    m_maxFileCount(in_maxFileCount),
    m_path(in_path),
    m_openError("0")
{
    if (0 == m_maxFileCount)
    {
        ORVEX_THROW_INVALID_ARG("Support/FileHandler");
    }
    InitializeFileNamesForLogRotation();
}

FileHandler::~FileHandler() = default;

bool FileHandler::CanWrite()
{
    CriticalSectionLock lock(m_fileLock);
    if (!m_isOpenAttempted)
    {
        TryOpenForAppend();
    }
    return IsOpen();
}

void FileHandler::WriteFormattedLine(const char* in_format, va_list& in_args)
{
    CriticalSectionLock lock(m_fileLock);
    if (!m_isOpenAttempted)
    {
        TryOpenForAppend();
    }
    if (!IsOpen())
    {
        // Path first, error number second: the order OpenErrorOf relies on.
        std::vector<orvex_wstring> params;
        params.push_back(m_path);
        params.push_back(m_openError);
        throw ProductException("CannotOpenFile", params);
    }
    m_file->WriteFormattedString(in_format, in_args);
    m_file->WriteLine();
    m_file->Flush();

    // The position of an append stream is the size of the file, in 64 bits: a file
    // past 4 GiB must still rotate.
    if ((0 != m_maxFileSize) && (m_file->GetPosition() >= static_cast<std::int64_t>(m_maxFileSize)))
    {
        // The size is checked after the write, so a line is not split between files and a file can
        // pass the limit by its last line.
        RotateLogFiles();
    }
}

void FileHandler::SetFilepath(const orvex_wstring& in_path)
{
    CriticalSectionLock lock(m_fileLock);
    m_path = in_path;
    InitializeFileNamesForLogRotation();
    // The old file stays in m_file until the next open replaces it; the cleared flag makes IsOpen
    // return false meanwhile.
    m_isOpenAttempted = false;
}

bool FileHandler::IsOpen()
{
    return m_isOpenAttempted && m_file && m_file->IsOpen();
}

void FileHandler::OpenFile(FileOpenMode in_mode)
{
    CriticalSectionLock lock(m_fileLock);
    // Set before the open, so that a constructor that throws still counts as the attempt.
    m_isOpenAttempted = true;
    // Without this first reset, a failed open would leave the previous file in place.
    m_file.reset();
    m_file.reset(new TextFile(m_path, in_mode));
}

void FileHandler::CloseFile()
{
    CriticalSectionLock lock(m_fileLock);
    m_file.reset();
}

void FileHandler::RotateLogFiles()
{
    CriticalSectionLock lock(m_fileLock);
    CloseFile();
    FileSystemUtils::RemoveFile(m_rotationNames.back());
    // Runs from the oldest name down, so each target name has been vacated first. With three
    // names, a.2.log is removed, a.1.log becomes a.2.log and a.log becomes a.1.log. With one name
    // the loop is skipped and the log starts again empty.
    for (std::size_t i = m_rotationNames.size() - 1; i >= 1; --i)
    {
        FileSystemUtils::RenameFile(m_rotationNames[i - 1], m_rotationNames[i]);
    }
    try
    {
        OpenFile(OPEN_WRITE);
    }
    catch (ErrorException& e)
    {
        m_openError = OpenErrorOf(e);
    }
}

void FileHandler::InitializeFileNamesForLogRotation()
{
    // Index 0 is the live file and higher indexes are older, so back() is the generation that
    // rotation drops.
    m_rotationNames.clear();
    m_rotationNames.push_back(m_path);
    if (m_maxFileCount <= 1)
    {
        return;
    }
    orvex_wstring directory;
    orvex_wstring fileName;
    FileSystemUtils::SplitPath(m_path, directory, fileName);
    orvex_wstring stem;
    orvex_wstring extension;
    FileSystemUtils::SplitFilenameExt(fileName, stem, extension);
    for (std::uint32_t i = 1; i < m_maxFileCount; ++i)
    {
        m_rotationNames.push_back(directory + stem + orvex_wstring("." + std::to_string(i)) + extension);
    }
}

void FileHandler::TryOpenForAppend()
{
    try
    {
        OpenFile(OPEN_APPEND);
    }
    catch (ErrorException& e)
    {
        m_openError = OpenErrorOf(e);
    }
}

// Reads the text from its end: "10 MB" loses the B, M selects 1048576, and the remaining "10"
// gives 10485760.
std::uint32_t FileHandler::ConvertStringToMaxFileSize(const std::string& in_text, std::uint32_t in_default)
{
    std::string text(in_text);
    DropTrailingWhiteSpace(text);
    if (text.empty())
    {
        return in_default;
    }
    if (('b' == text.back()) || ('B' == text.back()))
    {
        text.pop_back();
        if (text.empty())
        {
            return in_default;
        }
    }
    std::uint64_t multiplier = 1;
    switch (text.back())
    {
        case 'K': case 'k':
            multiplier = 1024;
            break;
        case 'M': case 'm':
            multiplier = 1048576;
            break;
        case 'G': case 'g':
            multiplier = 1073741824;
            break;
        default:
            break;
    }
    if (1 != multiplier)
    {
        text.pop_back();
    }
    DropTrailingWhiteSpace(text);
    if (text.empty())
    {
        return in_default;
    }
    double value = 0;
    try
    {
        value = NumberConverter::ConvertStringToDouble(text, true);
    }
    catch (ErrorException&)
    {
        return in_default;
    }
    // NaN needs its own test because it compares false with everything and would pass the range
    // checks.
    if (std::isnan(value) || (value < 0))
    {
        return in_default;
    }
    const std::uint64_t maximum = std::numeric_limits<std::uint32_t>::max();
    // Compared before multiplying, since casting a double beyond 32 bits is undefined. "4G"
    // exceeds 4294967295 / 1073741824 = 3 and returns the maximum.
    if (value > static_cast<double>(maximum / multiplier))
    {
        return static_cast<std::uint32_t>(maximum);
    }
    return static_cast<std::uint32_t>(value * static_cast<double>(multiplier));
}

std::uint32_t FileHandler::ConvertStringToMaxFileCount(const std::string& in_text, std::uint32_t in_default)
{
    try
    {
        const std::uint32_t count = NumberConverter::ConvertStringToUInt32(in_text, true);
        // A count of 0 would make the constructor throw.
        return (0 == count) ? in_default : count;
    }
    catch (ErrorException&)
    {
        return in_default;
    }
}
