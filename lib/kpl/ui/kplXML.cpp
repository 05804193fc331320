/*
 * Reads attributes by name from a DOM element or from stream-reader attributes, as text or as a
 * number. Each numeric reader builds on the text reader for the same source, so a missing
 * attribute throws EXMLAttributeMissing instead of yielding the default.
 */
#include "kpl/ui/kplXML.h"

#include "kpl/core/kplFormat.h"

namespace kpl {

std::string XMLGetAttributeStringValue(const QDomElement& iNode, const std::string& attributeName)
{
    const QString name = QString::fromStdString(attributeName);
    // A null element counts as lacking the attribute, so both cases throw the same exception,
    // which carries the requested name.
    if (iNode.isNull() || !iNode.hasAttribute(name))
        throw EXMLAttributeMissing(attributeName);
    return iNode.attribute(name).toStdString();
}

std::string XMLGetAttributeStringValue(const QXmlStreamAttributes& attrs,
                                       const std::string& attributeName)
{
    const QString name = QString::fromStdString(attributeName);
    if (!attrs.hasAttribute(name))
        throw EXMLAttributeMissing(attributeName);
    return attrs.value(name).toString().toStdString();
}

double XMLGetAttributeDoubleValue(const QDomElement& iNode, const std::string& attributeName,
                                  double defaultValue)
{
    // The default reaches StrToFloatDef only once the attribute exists; an absent attribute has
    // already thrown.
    return StrToFloatDef(XMLGetAttributeStringValue(iNode, attributeName), defaultValue);
}

double XMLGetAttributeDoubleValue(const QXmlStreamAttributes& attrs,
                                  const std::string& attributeName, double defaultValue)
{
    return StrToFloatDef(XMLGetAttributeStringValue(attrs, attributeName), defaultValue);
}

double XMLGetAttributeDateTimeValue(const QDomElement& iNode, const std::string& attributeName,
                                    double defaultValue)
{
    // A date-time is read as the same plain double, with no separate parsing.
    return XMLGetAttributeDoubleValue(iNode, attributeName, defaultValue);
}

double XMLGetAttributeDateTimeValue(const QXmlStreamAttributes& attrs,
                                    const std::string& attributeName, double defaultValue)
{
    return XMLGetAttributeDoubleValue(attrs, attributeName, defaultValue);
}

} // namespace kpl
