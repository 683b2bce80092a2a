#pragma once
// Tests of a file the user may not read or write need a user who is held to the file's rights.
// Root reads and writes any file, and the tests may well run as root (CI does): there the case
// runs in a child process that first gives up root for the unprivileged user and group 65534,
// and root's supplementary groups with them (a file of group root would stay open to it).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace vl::prueba {

// What `f` returns, run as a user without root's rights: in this process where it has none, in
// a child process that drops them where it runs as root. Nothing when the child could not drop
// them, failed or did not end normally.
inline std::optional<std::string> SinPrivilegios(const std::function<std::string()>& f) {
    if (::geteuid() != 0) return f();
    int tubo[2];
    if (::pipe(tubo) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        int estado = 0;
        try {
            const std::string texto = f();
            for (std::size_t hecho = 0; hecho < texto.size();) {
                const ssize_t n = ::write(tubo[1], texto.data() + hecho, texto.size() - hecho);
                if (n <= 0) ::_exit(97);
                hecho += static_cast<std::size_t>(n);
            }
        } catch (...) {
            estado = 98;
        }
        // _exit: the child must not run the parent's exit handlers nor flush its buffers.
        ::_exit(estado);
    }
    ::close(tubo[1]);
    std::string texto;
    if (pid > 0) {
        char b[4096];
        ssize_t n;
        while ((n = ::read(tubo[0], b, sizeof b)) > 0) texto.append(b, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    int estado = 0;
    if (pid < 0 || ::waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) ||
        WEXITSTATUS(estado) != 0)
        return std::nullopt;
    return texto;
}

}  // namespace vl::prueba
