// One closing line per benchmark: every goal, its figures and whether it was met,
// so that a run read from a log or cut short still says what it measured.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// Line-buffered stdout and unbuffered stderr: a run that is killed half-way
// still shows every line it printed.
inline void benchLineBuffered()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

class BenchReport
{
public:
    explicit BenchReport(const char *name) : m_line(name) { m_line += ":"; }

    // A goal of the form "measured at most limit".
    bool goal(const std::string &label, double measured, double limit, const char *unit = "x")
    {
        const bool ok = measured <= limit;
        add(label + " " + figure(measured, unit) + " <= " + figure(limit, unit), ok);
        return ok;
    }

    // A goal that is not a number (a plan, a result that must match); figures say what was seen.
    bool check(const std::string &label, bool ok, const std::string &figures = std::string())
    {
        add(figures.empty() ? label : label + " " + figures, ok);
        return ok;
    }

    // Figures shown beside the goals that are no goal themselves.
    void note(const std::string &text) { m_line += (m_count++ == 0 ? " " : "; ") + text; }

    bool allMet() const { return m_missed == 0; }

    // Prints the line; 0 when every goal was met, 1 otherwise.
    int finish()
    {
        std::printf("%s%s\n", m_line.c_str(), m_count == 0 ? " no goals" : "");
        std::fflush(stdout);
        return allMet() ? 0 : 1;
    }

    static std::string figure(double v, const char *unit)
    {
        char buf[64];
        const double a = std::fabs(v);
        std::snprintf(buf, sizeof buf, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : "%.2f", v);
        std::string s(buf);
        const std::string u(unit ? unit : "");
        if (u.empty())
            return s;
        return (u == "x" || u == "%") ? s + u : s + " " + u;
    }

private:
    void add(const std::string &text, bool ok)
    {
        m_line += (m_count++ == 0 ? " " : "; ") + text + (ok ? " met" : " missed");
        if (!ok)
            ++m_missed;
    }

    std::string m_line;
    int m_count = 0;
    int m_missed = 0;
};
