/*
 * Loads INI-style files into maps of sections and entries. OpenIniFile tries a fixed series of
 * places, ParseLine classifies each line, and the first LoadConfiguration stores entries under the
 * section last seen. The second overload narrows that to one section and copies it out. Section
 * names are upper-cased, and entry names too unless the reader keeps their case, so lookups must
 * use the same form.
 */
#include "Support/ConfigurationReader.h"

#include "Support/ProductException.h"
#include "Support/TextFile.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace
{
    enum LineKind
    {
        LINE_MALFORMED = -1,
        LINE_NOTHING = 0,
        LINE_SECTION = 1,
        LINE_ENTRY = 2
    };

    const char* const BLANKS = " \t\n\r\v\f";

    std::string Trim(const std::string& in_text)
    {
        const std::string::size_type first = in_text.find_first_not_of(BLANKS);
        if (std::string::npos == first)
        {
            return std::string();
        }
        const std::string::size_type last = in_text.find_last_not_of(BLANKS);
        return in_text.substr(first, last - first + 1);
    }

    std::string ToUpperBytes(std::string in_text)
    {
        for (char& c : in_text)
        {
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        }
        return in_text;
    }

    // Fills only the outputs that belong to the kind returned: the name for a section, name and
    // value for an entry. After a malformed line they may hold partial results and must not be
    // used.
    LineKind ParseLine(const std::string& in_line, std::string& out_name, std::string& out_value)
    {
        // The comment is cut off before quotes are looked at, so # and ; end the line even inside
        // quotes: a="x;y" becomes a="x and is then malformed.
        const std::string line = Trim(in_line.substr(0, in_line.find_first_of("#;")));
        if (line.empty())
        {
            return LINE_NOTHING;
        }
        if (('[' == line.front()) && (']' == line.back()) && (line.size() >= 2))
        {
            out_name = line.substr(1, line.size() - 2);
            return LINE_SECTION;
        }
        const std::string::size_type equals = line.find('=');
        // The line is already trimmed, so an equals sign at position 0 means an empty name. An
        // empty value is accepted: the line a= is an entry.
        if ((std::string::npos == equals) || (0 == equals))
        {
            return LINE_MALFORMED;
        }
        out_name = Trim(line.substr(0, equals));
        out_value = Trim(line.substr(equals + 1));
        // A pair of quotes alone gives an empty value, while "a"b" is refused because the next
        // quote sits at index 2 and not at the last index, 4. A lone quote is too short for this
        // step and stays as the value.
        if ((out_value.size() >= 2) && (('"' == out_value.front()) || ('\'' == out_value.front())))
        {
            // The closing quote must be the last character and the first one after the opening.
            if (out_value.find(out_value.front(), 1) != out_value.size() - 1)
            {
                return LINE_MALFORMED;
            }
            out_value = out_value.substr(1, out_value.size() - 2);
        }
        return LINE_ENTRY;
    }

    // Turns a failed open into null so that OpenIniFile can try the next place; exceptions other
    // than ProductException pass through.
    std::unique_ptr<TextFile> TryOpen(const std::string& in_path)
    {
        try
        {
            return std::unique_ptr<TextFile>(new TextFile(orvex_wstring(in_path), OPEN_READ));
        }
        catch (ProductException&)
        {
            return nullptr;
        }
    }

    // For directory /opt/x and name odbc.ini the order is /opt/x/odbc.ini, .odbc.ini in the home
    // directory, then /etc/odbc.ini. The literal directory $HOME skips the first place and $ETC
    // the first two. Null comes back when no place has a file that opens.
    std::unique_ptr<TextFile> OpenIniFile(const orvex_wstring& in_directory, const orvex_wstring& in_fileName)
    {
        const std::string directory = in_directory.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
        const std::string fileName = in_fileName.GetAsAnsiString(orvex_wstring::s_appCharEncoding);

        const bool startAtHome = ("$HOME" == directory);
        const bool startAtEtc = ("$ETC" == directory);
        std::unique_ptr<TextFile> file;
        if (!startAtHome && !startAtEtc)
        {
            file = TryOpen(directory.empty() ? fileName
                                             : directory + (('/' == directory.back()) ? "" : "/") + fileName);
        }
        if (!file && !startAtEtc)
        {
            const char* home = getenv("HOME");
            file = TryOpen(std::string(home ? home : "") + "/." + fileName);
        }
        if (!file)
        {
            file = TryOpen("/etc/" + fileName);
        }
        return file;
    }
}

ConfigurationReader::ConfigurationReader(bool in_keepKeyCase) : m_keepKeyCase(in_keepKeyCase)
{
}

// Adds to io_sections without clearing it, and a later entry of the same name replaces an earlier
// one. When no file can be opened the sections stay unchanged and no error is raised. A malformed
// line throws even in a section that is not wanted, and entries stored before it remain.
void ConfigurationReader::LoadConfiguration(
    Sections& io_sections,
    const orvex_wstring& in_directory,
    const orvex_wstring& in_fileName,
    const orvex_wstring* in_section)
{
    orvex_wstring wantedSection;
    if (nullptr != in_section)
    {
        wantedSection = *in_section;
        wantedSection.ToUpper();
    }

    std::unique_ptr<TextFile> file = OpenIniFile(in_directory, in_fileName);
    if (!file)
    {
        return;
    }

    orvex_wstring currentSection("");
    std::string line;
    std::string name;
    std::string value;
    // Blank and comment lines are counted too, so the number in IniParseError matches the line in
    // the file.
    for (int lineNumber = 1; file->ReadLine(line); ++lineNumber)
    {
        switch (ParseLine(line, name, value))
        {
            case LINE_NOTHING:
                break;
            case LINE_SECTION:
                currentSection = orvex_wstring(ToUpperBytes(name));
                break;
            case LINE_ENTRY:
                if ((nullptr != in_section) && (currentSection != wantedSection))
                {
                    break;
                }
                io_sections[currentSection][orvex_wstring(m_keepKeyCase ? name : ToUpperBytes(name))] = Variant(value);
                break;
            case LINE_MALFORMED:
            {
                file.reset();
                std::vector<orvex_wstring> params;
                params.push_back(in_fileName);
                params.push_back(orvex_wstring(std::to_string(lineNumber)));
                throw ProductException("IniParseError", params);
            }
        }
    }
}

void ConfigurationReader::LoadConfiguration(
    Section& out_entries,
    const orvex_wstring& in_directory,
    const orvex_wstring& in_fileName,
    const orvex_wstring* in_section,
    bool /* in_unused */)
{
    orvex_wstring sectionName("");
    if (nullptr != in_section)
    {
        sectionName = *in_section;
        sectionName.ToUpper();
    }
    Sections sections;
    LoadConfiguration(sections, in_directory, in_fileName, &sectionName);
    // Indexing creates the section if the file lacked it, so out_entries is then emptied instead
    // of keeping its old content.
    out_entries = sections[sectionName];
}
