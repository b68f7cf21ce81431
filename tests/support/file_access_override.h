#pragma once

// Takes from this thread, for its lifetime, root's power to open any file
// whatever its mode (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so that a file
// of mode 000 is refused to a test run as root as to anyone else.
// Capabilities belong to a thread: the rest of the process keeps them, and
// they are back when the object goes. Without them to begin with (not root)
// it changes nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvane::test {

class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride()
    {
        m_saved = syscall(SYS_capget, &m_header, m_caps) == 0;
        if (!m_saved) {
            return;
        }
        __user_cap_data_struct reduced[2] = {m_caps[0], m_caps[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutFileAccessOverride()
    {
        if (m_saved) {
            syscall(SYS_capset, &m_header, m_caps);
        }
    }
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[2]{};
    bool m_saved = false;
};

}  // namespace corvane::test
