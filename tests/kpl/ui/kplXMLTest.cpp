/*
 * Checks the kplXML attribute readers against one fixed root element, read both as a DOM element
 * and as the attributes of a stream reader's first start element. Numbers must parse with a point
 * even under a German default locale. Text that is not a number, or is empty, gives the caller's
 * default. Strings come back unchanged, and a missing attribute or a null element throws
 * EXMLAttributeMissing.
 */
#include "kpl/ui/kplXML.h"

#include <QDomDocument>
#include <QLocale>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The update index's root element, as the server sends it.
const char* const IndexXml = R"(<data dt="0" c="12" d="41153.5007" bad="12,5" blank="" />)";

// Parses the fixed XML into the caller's document and returns its root, so each test uses its own
// document.
QDomElement IndexElement(QDomDocument& doc)
{
    doc.setContent(QByteArray(IndexXml));
    return doc.documentElement();
}

QXmlStreamAttributes IndexAttributes()
{
    // The reader starts before the document; skipping tokens until the first start element leaves
    // it on the root, whose attributes are returned.
    QXmlStreamReader reader{QByteArray(IndexXml)};
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    return reader.attributes();
}

struct DoubleCase
{
    const char* name;
    double expected;
};

// Each row is read through the element reader, the stream reader and the date-time reader, all
// with -1 as the default, so -1 marks text that was not taken as a number.
const DoubleCase DoubleCases[] = {
    {"d", 41153.5007}, // "." whatever the locale
    {"c", 12.0},
    {"bad", -1.0},   // not a number: the default
    {"blank", -1.0}, // empty: the default
};

TEST(kplXML, NumbersUseThePointWhateverTheLocale)
{
    // Under German a locale-aware parse would read "12,5" as 12.5 and would not read "41153.5007"
    // as written, so the expected values hold only if the readers ignore the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QDomDocument doc;
    const QDomElement e = IndexElement(doc);
    const QXmlStreamAttributes a = IndexAttributes();
    for (const DoubleCase& c : DoubleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(kpl::XMLGetAttributeDoubleValue(e, c.name, -1), c.expected);
        EXPECT_DOUBLE_EQ(kpl::XMLGetAttributeDoubleValue(a, c.name, -1), c.expected);
        EXPECT_DOUBLE_EQ(kpl::XMLGetAttributeDateTimeValue(e, c.name, -1), c.expected);
    }
    // Restores the C locale for later tests; only EXPECT checks come before it, and they do not
    // return early, so this line runs even when one of them fails.
    QLocale::setDefault(QLocale::c());
}

TEST(kplXML, TextIsReturnedAsItStands)
{
    QDomDocument doc;
    EXPECT_EQ(kpl::XMLGetAttributeStringValue(IndexElement(doc), "bad"), "12,5");
    EXPECT_EQ(kpl::XMLGetAttributeStringValue(IndexAttributes(), "blank"), "");
}

TEST(kplXML, AMissingAttributeRaises)
{
    QDomDocument doc;
    const QDomElement e = IndexElement(doc);
    EXPECT_THROW(kpl::XMLGetAttributeStringValue(e, "missing"), kpl::EXMLAttributeMissing);
    EXPECT_THROW(kpl::XMLGetAttributeDoubleValue(IndexAttributes(), "missing", 0),
                 kpl::EXMLAttributeMissing);
    // A default-constructed null element counts as missing too, whatever name is asked for.
    EXPECT_THROW(kpl::XMLGetAttributeDateTimeValue(QDomElement(), "d", 0),
                 kpl::EXMLAttributeMissing);
    // Catching by hand checks what the exception carries: the name that was asked for and the
    // message built from it.
    try {
        kpl::XMLGetAttributeStringValue(IndexAttributes(), "missing");
        ADD_FAILURE() << "no exception";
    } catch (const kpl::EXMLAttributeMissing& e) {
        EXPECT_EQ(e.Name(), "missing");
        EXPECT_STREQ(e.what(), "Attribute not found: missing");
    }
}

} // namespace
