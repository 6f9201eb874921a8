#ifndef ORVEX_SUPPORT_CONFIGURATIONREADER_H
#define ORVEX_SUPPORT_CONFIGURATIONREADER_H

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <limits>
#include <map>
#include <string>

namespace Orvex {
namespace Support {

// Reads the INI-style driver configuration file. Keeps no state between calls: every
// call finds, reads and closes the file.
class ConfigurationReader
{
public:
    struct CaseInsensitiveLess
    {
        bool operator()(const orvex_wstring& in_left, const orvex_wstring& in_right) const
        {
            return in_left.Compare(in_right, std::numeric_limits<int>::max(), false) < 0;
        }
    };

    // Values are narrow-string variants of the texts as written in the file.
    typedef std::map<orvex_wstring, Variant, CaseInsensitiveLess> Section;
    typedef std::map<orvex_wstring, Section, CaseInsensitiveLess> Sections;

    // With in_keepKeyCase false every key is stored upper-cased.
    explicit ConfigurationReader(bool in_keepKeyCase = false);

    virtual ~ConfigurationReader() = default;

    // Adds the entries of the file (of one section when in_section is given) to
    // io_sections. The file is searched in the directory ("$HOME" and "$ETC" start at
    // those steps), then as ~/.<name>, then as /etc/<name>; a missing file is no error.
    // A malformed line throws ProductException "IniParseError" [file name, line number].
    void LoadConfiguration(
        Sections& io_sections,
        const orvex_wstring& in_directory,
        const orvex_wstring& in_fileName,
        const orvex_wstring* in_section);

    // The flat form: out_entries receives the entries of the one section (those before
    // the first header when none is named); left unchanged when the file is malformed.
    void LoadConfiguration(
        Section& out_entries,
        const orvex_wstring& in_directory,
        const orvex_wstring& in_fileName,
        const orvex_wstring* in_section,
        bool in_unused);

private:
    bool m_keepKeyCase;
};

} // namespace Support
} // namespace Orvex

#endif
