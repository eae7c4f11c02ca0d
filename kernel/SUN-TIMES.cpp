// Sunrise, sunset and day length for a date and place, and today's report at the fixed place.
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/SMON-PRIV.h"

#include <cmath>
#include <cstdio>

namespace {

// Computes when the sun rises and sets, in hours of universal time, from a low-precision orbit
// model. A date becomes a day number, that gives the sun's position, and the hour angle at the
// wanted altitude is laid on both sides of local noon. Day_length takes a shorter path to the span
// alone. Angles are in degrees throughout, and east longitudes are positive.
constexpr double kRadians = 0.017453292519943295;
constexpr double kDegrees = 57.29577951308232;
constexpr double kReportLon = -76.6;
constexpr double kReportLat = 39.3;
constexpr double kSunAltitude = -35.0 / 60.0;

double Sind(double x) { return std::sin(x * kRadians); }
double Cosd(double x) { return std::cos(x * kRadians); }
double Acosd(double x) { return kDegrees * std::acos(x); }
double Atan2d(double y, double x) { return kDegrees * std::atan2(y, x); }

// Counts days so that 1 January 2000 is day 1: 734000 - 3500 + 30 + 1 - 730530. The integer
// divisions must truncate. The added half day and longitude term move the moment to local noon.
double Day_number(int y, int m, int D, double lon) {
  long d = 367L * y - (7L * (y + (m + 9) / 12)) / 4 + (275L * m) / 9 + D - 730530L;
  return double(d) + 0.5 - lon / 360.0;
}

}  // namespace

// Brings an angle into 0 up to 360: -30 becomes 330.
double Rev_360(double x) { return x - 360.0 * std::floor(x * (1.0 / 360.0)); }

// Brings an angle into -180 up to 180: 350 becomes -10.
double Rev_180(double x) { return x - 360.0 * std::floor(x * (1.0 / 360.0) + 0.5); }

// The constants are 180 degrees plus the sums of those for M and w in Sun_position, so they must
// change together.
double Gmst0(double d) { return Rev_360(818.9874 + 0.985647352 * d); }

void Sun_position(double d, double* lon, double* r) {
  double M = Rev_360(356.047 + 0.9856002585 * d);
  double w = 282.9404 + 4.70935e-5 * d;
  double e = 0.016709 - 1.151e-9 * d;
  // One correction step solves Kepler's equation closely enough, since the eccentricity is only
  // about 0.017.
  double E = M + e * kDegrees * Sind(M) * (1.0 + e * Cosd(M));
  double x = Cosd(E) - e;
  double y = std::sqrt(1.0 - e * e) * Sind(E);
  double dist = std::sqrt(x * x + y * y);
  double v = Atan2d(y, x);
  double l = v + w;
  // The sum stays below 720, so one subtraction is enough.
  if (l >= 360.0) l -= 360.0;
  if (lon) *lon = l;
  if (r) *r = dist;
}

void Sun_ra_dec(double d, double* ra, double* dec, double* r) {
  double lon = 0, dist = 0;
  Sun_position(d, &lon, &dist);
  double x = dist * Cosd(lon);
  double y = dist * Sind(lon);
  double obl = 23.4393 - 3.563e-7 * d;
  // Must use y before the next line rotates it.
  double z = y * Sind(obl);
  y = y * Cosd(obl);
  if (ra) *ra = Atan2d(y, x);
  if (dec) *dec = Atan2d(z, std::sqrt(x * x + y * y));
  if (r) *r = dist;
}

int Sun_rise_set(int year, int month, int day, double lon, double lat, double altit, int upper_limb,
                 double* rise, double* set) {
  double d = Day_number(year, month, day, lon);
  double sidtime = Rev_360(Gmst0(d) + 180.0 + lon);
  double ra = 0, dec = 0, r = 0;
  Sun_ra_dec(d, &ra, &dec, &r);
  // Hour at which the sun is due south, at 15 degrees per hour. Rev_180 picks the nearest transit,
  // since ra may be negative.
  double tsouth = 12.0 - Rev_180(sidtime - ra) / 15.0;
  double sradius = 0.2666 / r;
  // For the upper limb, the centre is lower by the sun's apparent radius.
  if (upper_limb) altit -= sradius;
  double cost = (Sind(altit) - Sind(lat) * Sind(dec)) / (Cosd(lat) * Cosd(dec));
  int rc;
  double t;
  // Outside -1 to 1 the arc cosine has no value: the sun stays below the altitude (-1) or above it
  // (1) all day.
  if (cost >= 1.0) {
    rc = -1;
    t = 0.0;
  } else if (cost <= -1.0) {
    rc = 1;
    t = 12.0;
  } else {
    rc = 0;
    t = Acosd(cost) / 15.0;
  }
  // Neither time is wrapped into 0 to 24.
  if (rise) *rise = tsouth - t;
  if (set) *set = tsouth + t;
  return rc;
}

double Day_length(int year, int month, int day, double lon, double lat, double altit, int upper_limb) {
  double d = Day_number(year, month, day, lon);
  double obl = 23.4393 - 3.563e-7 * d;
  double slon = 0, r = 0;
  Sun_position(d, &slon, &r);
  double sin_sdecl = Sind(obl) * Sind(slon);
  double cos_sdecl = std::sqrt(1.0 - sin_sdecl * sin_sdecl);
  double sradius = 0.2666 / r;
  if (upper_limb) altit -= sradius;
  double cost = (Sind(altit) - Sind(lat) * sin_sdecl) / (Cosd(lat) * cos_sdecl);
  if (cost >= 1.0) return 0.0;
  if (cost <= -1.0) return 24.0;
  // Twice the hour angle: a cosine of 0 gives 90 degrees and 12 hours.
  return (2.0 / 15.0) * Acosd(cost);
}

// out must hold 64 bytes. With offset -500, a rise at 10.5 becomes 5.5 and prints as 5.30h.
void Format_sun_times(char* out, int year, int month, int day, int zone_offset) {
  if (!out) return;
  double rise = 0, set = 0;
  int rc = Sun_rise_set(year, month, day, kReportLon, kReportLat, kSunAltitude, 1, &rise, &set);
  if (rc == -1) {
    std::snprintf(out, 64, "Sun below horizon\n");
    return;
  }
  if (rc == 1) {
    std::snprintf(out, 64, "Sun above horizon\n");
    return;
  }
  int z = zone_offset / 100;  // minutes of the offset are dropped
  rise += z;
  set += z;
  int rh = int(rise), sh = int(set);
  int rm = int((rise - rh) * 60.0), sm = int((set - sh) * 60.0);
  std::snprintf(out, 64, "Sun rises %d.%dh, sets %d.%dh\n", rh, rm, sh, sm);
}

void Update_sun_times() {
  Rtim_clock_values v = Rtim_current_values();
  char text[64];
  Format_sun_times(text, v.year, v.month, v.day, Db_zone_offset_hhmm());
  Debug_printf("%s", text);
}
