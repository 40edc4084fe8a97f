// The revision record of the source tree the program was built from; its texts are generated from
// git at build time (a tree without git gives revision 0 and an empty date).
#pragma once

#include "app/shell/IRevisionInfo.h"

#include <string>

class BxEditRevisionInfo final : public bx::IRevisionInfo {
public:
    // The ten texts of a record. The last-changed date reads "2011-03-03 10:15:00 +0100 (Thu, 03 Mar 2011)".
    struct Constants {
        const char* workingCopyPath;
        const char* url;
        const char* repositoryRoot;
        const char* repositoryUuid;
        const char* revision;
        const char* nodeKind;
        const char* schedule;
        const char* lastChangedAuthor;
        const char* lastChangedRevision;
        const char* lastChangedDate;
    };

    // The record of this build.
    BxEditRevisionInfo();
    explicit BxEditRevisionInfo(const Constants& constants);

    int getRevision() const override { return m_revisionNumber; }
    const std::string& getRevisionString() const override { return m_revision; }
    int getLastChangedRevision() const override { return m_lastChangedRevisionNumber; }
    const std::string& getLastChangedRevisionString() const override { return m_lastChangedRevision; }
    const std::string& getLastChangedDate() const override { return m_shortDate; }

    // The decimal value of the leading digits; 0 without any, the int maximum when too large.
    static int revisionNumber(const std::string& text);
    // The text after "(", the next ", " and before the next ")"; empty without "(" or ",".
    static std::string shortDate(const std::string& lastChangedDate);

private:
    std::string m_workingCopyPath;
    std::string m_url;
    std::string m_repositoryRoot;
    std::string m_repositoryUuid;
    std::string m_revision;
    std::string m_nodeKind;
    std::string m_schedule;
    std::string m_lastChangedAuthor;
    std::string m_lastChangedRevision;
    std::string m_lastChangedDate;
    int m_revisionNumber;
    int m_lastChangedRevisionNumber;
    std::string m_shortDate;
};

// The record of this build.
extern const BxEditRevisionInfo theRevisionInfo;
