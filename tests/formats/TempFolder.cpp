/*
 * Turns UTF-8 test text into GBK bytes and fails the calling test when encoding reports an error.
 */
#include "TempFolder.h"

#include "formats/GbkCodec.h"

namespace halvista::test {

QByteArray Gbk(const char* utf8)
{
    bool ok = false;
    QByteArray bytes = GbkCodec::encode(QString::fromUtf8(utf8), &ok);
    EXPECT_TRUE(ok) << utf8;
    return bytes;
}

} // namespace halvista::test
