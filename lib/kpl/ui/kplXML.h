#pragma once
// Typed attribute values of an XML element (numbers with "." always).

#include <QDomElement>
#include <QXmlStreamAttributes>

#include <stdexcept>
#include <string>

namespace kpl {

// Raised when the element has no attribute of that name.
class EXMLAttributeMissing : public std::runtime_error
{
public:
    explicit EXMLAttributeMissing(const std::string& name)
        : std::runtime_error("Attribute not found: " + name), FName(name)
    {
    }
    // The missing attribute's name.
    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

// The text of the attribute; raises EXMLAttributeMissing when there is none.
std::string XMLGetAttributeStringValue(const QDomElement& iNode, const std::string& attributeName);
std::string XMLGetAttributeStringValue(const QXmlStreamAttributes& attrs,
                                       const std::string& attributeName);
// The attribute as a number with "."; defaultValue when it is not a number; raises
// EXMLAttributeMissing when there is none.
double XMLGetAttributeDoubleValue(const QDomElement& iNode, const std::string& attributeName,
                                  double defaultValue);
double XMLGetAttributeDoubleValue(const QXmlStreamAttributes& attrs,
                                  const std::string& attributeName, double defaultValue);
// A date read as its day number with fraction (same as the double reader).
double XMLGetAttributeDateTimeValue(const QDomElement& iNode, const std::string& attributeName,
                                    double defaultValue);
double XMLGetAttributeDateTimeValue(const QXmlStreamAttributes& attrs,
                                    const std::string& attributeName, double defaultValue);

} // namespace kpl
