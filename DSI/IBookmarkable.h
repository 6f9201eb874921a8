#pragma once

namespace Orvex::DSI {

// A row source whose rows can be marked and returned to by bookmark.
class IBookmarkable
{
public:
    virtual ~IBookmarkable() {}

    virtual unsigned short GetBookmarkSize() = 0;

    // Writes the bookmark of the current row, GetBookmarkSize() bytes.
    virtual void GetBookmark(unsigned char* out) = 0;

    virtual bool GotoBookmark(const unsigned char* bookmark) = 0;
};

} // namespace Orvex::DSI
