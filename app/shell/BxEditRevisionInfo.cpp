/*
 * Turns the revision texts generated at build time into a record with ready numbers and a short
 * date. Parsing happens once, in the constructor, and the getters return the stored results.
 */
#include "app/shell/BxEditRevisionInfo.h"

#include "BxEditRevisionConstants.h"

#include <charconv>
#include <limits>

const BxEditRevisionInfo theRevisionInfo;

BxEditRevisionInfo::BxEditRevisionInfo() : BxEditRevisionInfo(kBuildRevisionConstants) {}

// The last three members are computed from other members, not from `c`. That works because the
// class declares the texts before them, and members are initialised in the order of declaration.
BxEditRevisionInfo::BxEditRevisionInfo(const Constants& c)
    : m_workingCopyPath(c.workingCopyPath),
      m_url(c.url),
      m_repositoryRoot(c.repositoryRoot),
      m_repositoryUuid(c.repositoryUuid),
      m_revision(c.revision),
      m_nodeKind(c.nodeKind),
      m_schedule(c.schedule),
      m_lastChangedAuthor(c.lastChangedAuthor),
      m_lastChangedRevision(c.lastChangedRevision),
      m_lastChangedDate(c.lastChangedDate),
      m_revisionNumber(revisionNumber(m_revision)),
      m_lastChangedRevisionNumber(revisionNumber(m_lastChangedRevision)),
      m_shortDate(shortDate(m_lastChangedDate))
{
}

int BxEditRevisionInfo::revisionNumber(const std::string& text)
{
    // from_chars would accept a minus sign, hence the test for a digit. Reading stops at the first
    // other character, so "57M" gives 57.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, which would look like a missing revision.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<int>::max();
    return value;
}

std::string BxEditRevisionInfo::shortDate(const std::string& date)
{
    const std::size_t open = date.find('(');
    if (open == std::string::npos)
        return std::string();
    const std::size_t comma = date.find(',', open);
    if (comma == std::string::npos || comma + 2 > date.size())
        return std::string();
    // Skips the comma and the blank: "(Thu, 03 Mar 2011)" yields "03 Mar 2011". The test above
    // keeps start within the text, as substr() throws beyond its end.
    const std::size_t start = comma + 2;
    const std::size_t close = date.find(')', start);
    return date.substr(start, close == std::string::npos ? std::string::npos : close - start);
}
