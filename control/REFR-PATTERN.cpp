// Compressor step patterns: the step capacities of a suction group, the generation of its
// automatic and alternate pattern tables with their capacities and inverter speeds, and the
// current pattern the suction group step follows.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr int MAX_STEPS = 10;

// The steps of the current group: compressor 1, its unloaders, compressor 2, its unloaders.
struct Steps {
  int n = 0;
  float cap[MAX_STEPS] = {};
  bool unloader[MAX_STEPS] = {};   // the step is an unloader
  int owner[MAX_STEPS] = {};       // step of the unloader's compressor
  bool inverter[MAX_STEPS] = {};   // a step of compressor 1 (the inverter compressor)
  bool equal = false;
};

int Comps() {
  const int n = Rv(rfcp_num_of_comp);
  return n < 0 ? 0 : (n > REFR_COMPS ? REFR_COMPS : n);
}

// Builds the step capacities of the current group and publishes them.
Steps Build_steps() {
  Steps s;
  const int saved = Refr.compressor;
  const int comps = Comps();
  for (int c = 1; c <= comps; ++c) {
    Refr_set_comp(c);
    const float btus = Rf(rfcp_btus);
    int unl = Rv(rfcp_num_of_unld);
    if (unl < 0) unl = 0;
    if (unl > REFR_UNLOADERS) unl = REFR_UNLOADERS;
    // Each unloader takes its own percentage of the compressor; the compressor keeps the rest.
    float unl_cap[REFR_UNLOADERS + 1] = {};
    float unloaded = 0;
    for (int u = 1; u <= unl; ++u) {
      unl_cap[u] = btus * float(Db_getval(rfcp_unld_pct, Refr.suction_group, c, u)) / 100;
      unloaded += unl_cap[u];
    }
    const int own = s.n;
    s.cap[s.n] = btus - unloaded;
    s.inverter[s.n] = c == 1;
    s.owner[s.n] = own;
    ++s.n;
    for (int u = 1; u <= unl; ++u) {
      s.cap[s.n] = unl_cap[u];
      s.unloader[s.n] = true;
      s.owner[s.n] = own;
      s.inverter[s.n] = c == 1;
      ++s.n;
    }
  }
  Refr_set_comp(saved ? saved : 1);
  float total = 0;
  s.equal = true;
  for (int i = 0; i < s.n; ++i) {
    Gl_putfval(s.cap[i], rfsg_point_capacity, Refr.suction_group, i + 1);
    total += s.cap[i];
    if (s.cap[i] != s.cap[0]) s.equal = false;
  }
  Wf(rfsg_total_capacity, total);
  return s;
}

float Capacity(const Steps& s, uint16_t pattern) {
  float c = 0;
  for (int i = 0; i < s.n; ++i)
    if (pattern & (1u << i)) c += s.cap[i];
  return c;
}
float Inverter_capacity(const Steps& s, uint16_t pattern) {
  float c = 0;
  for (int i = 0; i < s.n; ++i)
    if ((pattern & (1u << i)) && s.inverter[i]) c += s.cap[i];
  return c;
}
bool Pattern_valid(const Steps& s, uint16_t pattern) {
  for (int i = 0; i < s.n; ++i)
    if (s.unloader[i] && (pattern & (1u << i)) && !(pattern & (1u << s.owner[i]))) return false;
  return true;
}

struct Speeds {
  float startup, downstart;
};

// Startup and downstart speeds of every entry (entry 0 keeps its pair).
void Compute_speeds(const Steps& s, const std::vector<uint16_t>& list, std::vector<Speeds>& sp,
                    float min, float max) {
  const size_t count = list.size();
  if (count > 1) sp[1].startup = min;
  for (size_t i = 1; i + 1 < count; ++i) {
    // startup speed of entry i + 1: the speed at which it delivers the capacity of entry i
    const float f = max != 0 ? Inverter_capacity(s, list[i + 1]) * 100 / max : 0;
    const float other_next = Capacity(s, list[i + 1]) - Inverter_capacity(s, list[i + 1]);
    float up = f != 0 ? (Capacity(s, list[i]) - other_next) * 100 / f : 0;
    sp[i + 1].startup = up < min ? min : up;
    // downstart speed of entry i: where it delivers what entry i + 1 gives at minimum speed
    const float e = max != 0 ? Inverter_capacity(s, list[i]) * 100 / max : 0;
    const float g = max != 0 ? Inverter_capacity(s, list[i + 1]) * 100 / max : 0;
    const float other = Capacity(s, list[i]) - Inverter_capacity(s, list[i]);
    const float l = other_next + g * min / 100 - other;
    float down = min;
    if (l > 0) {
      down = e != 0 ? l * 100 / e : 0;
      if (down < min) down = min;
    }
    if (down >= max) down = max;
    sp[i].downstart = down;
  }
  if (count > 1) sp[count - 1].downstart = 0;
}

void Print_alloc_failure(const char* what, size_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, what, int(bytes));
  Debug_printf("ERROR in Generate_pattern(): %s\n", text);
}
}  // namespace

void Generate_pattern(int inverter, int alternate) {
  Steps s = Build_steps();
  const int n = s.n;
  if (n == 0) return;
  size_t count = s.equal ? size_t(n) + 1 : size_t(1) << n;

  // Working storage from the general heap, as much as the system's allocator grants.
  const size_t list_bytes = 2 * count + 20;
  auto* mem = static_cast<uint16_t*>(Malloc_32(0, list_bytes));
  if (!mem) {
    Print_alloc_failure("combination_begin=malloc(%d)", list_bytes);
    return;
  }
  Free_32(0, mem);
  std::vector<uint16_t> list;
  list.reserve(count);
  list.push_back(0);
  if (s.equal) {
    for (size_t k = 1; k < count; ++k) list.push_back(uint16_t(2 * list[k - 1] + 1));
  } else {
    for (size_t m = 1; m < count; ++m) {
      const uint16_t cand = uint16_t(m | (inverter ? 1u : 0u));
      if (!Pattern_valid(s, cand)) continue;
      // insert after the last entry whose capacity is not higher (stable by arrival)
      const float c = Capacity(s, cand);
      size_t pos = list.size();
      while (pos > 0 && Capacity(s, list[pos - 1]) > c) --pos;
      list.insert(list.begin() + long(pos), cand);
    }
  }
  // Merge entries whose whole capacity equals that of the entry before.
  for (size_t i = 1; i < list.size();) {
    if (long(Capacity(s, list[i])) == long(Capacity(s, list[i - 1])))
      list.erase(list.begin() + long(i));
    else
      ++i;
  }

  const float min = Rf(rfcp_sctn_min_speed), max = Rf(rfcp_sctn_max_speed);
  std::vector<Speeds> sp;
  if (!inverter) {
    float total = 0;
    for (int i = 0; i < n; ++i) total += s.cap[i];
    for (float t = 0.2f; list.size() > REFR_PATTERNS; t += 0.2f) {
      for (size_t i = 1; i < list.size();) {
        const float diff = Capacity(s, list[i]) - Capacity(s, list[i - 1]);
        if (diff < t / 100 * total)
          list.erase(list.begin() + long(i - 1));
        else
          ++i;
      }
    }
  } else {
    const size_t sp_bytes = 8 * list.size() + 100;
    auto* spm = static_cast<uint8_t*>(Malloc_32(0, sp_bytes));
    if (!spm) {
      Print_alloc_failure("inverterPatterns=malloc(%d)", sp_bytes);
      return;
    }
    Free_32(0, spm);
    sp.assign(list.size(), Speeds{min, max});
    // Scaling: the inverter steps deliver max percent of their capacity at full speed.
    for (int i = 0; i < n; ++i)
      if (s.inverter[i]) s.cap[i] = s.cap[i] * max / 100;
    Compute_speeds(s, list, sp, min, max);
    if (!s.equal) {
      float x = 0.05f;
      do {
        for (size_t i = 1; i + 1 < list.size();) {
          if (sp[i].startup >= max * (1 - x) || sp[i].downstart <= min * (1 + x)) {
            list.erase(list.begin() + long(i));
            sp.erase(sp.begin() + long(i));
          } else {
            ++i;
          }
        }
        Compute_speeds(s, list, sp, min, max);
        if (list.size() > REFR_PATTERNS) x += 0.05f;
      } while (list.size() > REFR_PATTERNS);
    }
  }

  const int g = Refr.suction_group;
  const int len = int(list.size());
  Wv(alternate ? refr_rack_alt_pattern1_max : rfcp_max_pattern, len);
  const int table = alternate ? refr_rack_alt_pattern1 : refr_rack_pattern1;
  for (int i = 1; i <= len; ++i) {
    Gl_putval(list[i - 1], table, g, i);
    if (inverter && i <= REFR_INV_SPEEDS) {
      Gl_putfval(sp[i - 1].startup, rfcp_inv_startup_speed, g, i);
      Gl_putfval(sp[i - 1].downstart, rfcp_inv_downstart_speed, g, i);
    }
    Gl_putfval(Capacity(s, list[i - 1]), rfsg_step_capacity, g, i);
  }
}

void Build_step_patterns() {
  const uint8_t saved_group = Refr.suction_group, saved_comp = Refr.compressor;
  for (int g = 1; g <= REFR_GROUPS; ++g) {
    Refr_set_group(g);
    Refr_set_comp(1);
    if (Comps() == 0) continue;
    if (Rv(refr_manual_patterns)) {
      Gl_putval(0, refr_rack_pattern1, g, ALL);
      Gl_putval(0, rfsg_step_capacity, g, ALL);
      const int n = Rv(rfcp_max_pattern2);
      Wv(rfcp_max_pattern, n);
      for (int i = 1; i <= n && i <= REFR_PATTERNS; ++i) {
        const int32_t p = Db_getval(refr_rack_pattern2, g, i);
        if (i > 1 && p == 0) {
          Wv(rfcp_max_pattern, i - 1);
          Wv(rfcp_max_pattern2, i - 1);
          break;
        }
        Gl_putval(p, refr_rack_pattern1, g, i);
        Gl_putfval(Db_getfval(rfsg_step_capacity2, g, i), rfsg_step_capacity, g, i);
      }
      Build_steps();
      continue;
    }
    const int inv = Rv(rfcp_inv_cntl_type) != 0;
    Generate_pattern(inv, 0);
    if (inv) Generate_pattern(0, 1);
  }
  Refr_set_group(saved_group);
  Refr_set_comp(saved_comp);
}

void Refresh_capacities() {
  const uint8_t saved_comp = Refr.compressor;
  Refr_set_comp(1);
  if (Comps() == 0) {
    Refr_set_comp(saved_comp);
    return;
  }
  Steps s = Build_steps();
  const int g = Refr.suction_group;
  if (Rv(refr_manual_patterns)) {
    const int n = Rv(rfcp_max_pattern);
    for (int i = 1; i <= n && i <= REFR_PATTERNS; ++i)
      Gl_putfval(Db_getfval(rfsg_step_capacity2, g, i), rfsg_step_capacity, g, i);
  } else {
    // After a build with an inverter the capacities are those of the alternate table.
    const bool alt = Rv(rfcp_inv_cntl_type) != 0;
    const int n = Rv(alt ? refr_rack_alt_pattern1_max : rfcp_max_pattern);
    const int table = alt ? refr_rack_alt_pattern1 : refr_rack_pattern1;
    for (int i = 1; i <= n && i <= REFR_PATTERNS; ++i)
      Gl_putfval(Capacity(s, uint16_t(Db_getval(table, g, i))), rfsg_step_capacity, g, i);
  }
  Refr_set_comp(saved_comp);
}

uint16_t Current_pattern() {
  const int idx = Rv(refr_rack_pattern1_index);
  if (idx < 1 || idx > REFR_PATTERNS) return 0;
  const int table = Refr.alternate_pattern[Gi()] ? refr_rack_alt_pattern1 : refr_rack_pattern1;
  return uint16_t(Db_getval(table, Refr.suction_group, idx));
}

int Max_pattern() {
  return Rv(Refr.alternate_pattern[Gi()] ? refr_rack_alt_pattern1_max : rfcp_max_pattern);
}

int Pattern_bit(int k) {
  return (Current_pattern() >> ((Refr.compressor + Refr.unloader + k + 15) % 16)) & 1;
}

void Limit_step_index() {
  const int max = Max_pattern();
  if (Rv(refr_rack_pattern1_index) > max) Wv(refr_rack_pattern1_index, max);
  Wv(rfsg_actual_sensitivity, Rv(rfcp_max_sensitivity_cntr));
}
