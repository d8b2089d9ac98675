# Reads a plain PPM (P3) screenshot of the game's window and answers one question about
# it, chosen by -v mode=...; colours match within -v tol (per channel, default 8) since
# the scene's pictures are JPEG.
#   origin          prints "X Y", the scene's top-left corner in the picture (found by
#                   its day sky), or "none"
#   scene  (sx sy)  prints "ok LEFT" when the day sky shows at the top of the scene,
#                   grass at its bottom and something other than grass and sky on the
#                   dog's rows 80..96, LEFT being the first scene column of it; otherwise
#                   what is missing
#   gauges (sx sy)  prints how many pixels of the gauges' bar colour (clMoneyGreen) show
#                   right of the scene, where the statistics slide open (x 176..249)
#   menu   (sy)     prints "X Y", the middle of the first caption on the menu bar above
#                   the scene (the first run of dark columns), or "none"
function near(p, rgb,    r, g, b) {
  r = int(rgb / 65536); g = int(rgb / 256) % 256; b = rgb % 256
  return abs(R[p] - r) <= tol && abs(G[p] - g) <= tol && abs(B[p] - b) <= tol
}
function abs(v) { return v < 0 ? -v : v }
function at(x, y) { return y * W + x }
function dark(p) { return R[p] + G[p] + B[p] < 240 }
BEGIN {
  if (tol == "") tol = 8
  SKY = 14745594    # 0xE0FFFA
  GRASS = 7527572   # 0x72DC94
  MONEY = 12639424  # 0xC0DCC0
  n = 0; header = 0
}
{
  sub(/#.*/, "")
  for (i = 1; i <= NF; ++i) {
    if (header < 4) {
      v[header++] = $i
      if (header == 4) { W = v[1] + 0; H = v[2] + 0 }
      continue
    }
    c = n % 3; p = int(n / 3)
    if (c == 0) R[p] = $i + 0; else if (c == 1) G[p] = $i + 0; else B[p] = $i + 0
    ++n
  }
}
END {
  if (mode == "origin") {
    # The first row with a long run of sky is the scene's top; its left edge is the
    # leftmost start of a sky run on the rows just below (a cloud may cover a corner).
    top = -1
    for (y = 0; y < H && top < 0; ++y)
      for (x = 0; x + 40 <= W; ++x) {
        run = 0
        while (run < 40 && near(at(x + run, y), SKY)) ++run
        if (run == 40) { top = y; break }
        x += run
      }
    if (top < 0) { print "none"; exit }
    left = W
    for (y = top; y < top + 20 && y < H; ++y)
      for (x = 0; x + 8 <= W && x < left; ++x) {
        run = 0
        while (run < 8 && near(at(x + run, y), SKY)) ++run
        if (run == 8) { left = x; break }
      }
    print left, top; exit
  }
  if (mode == "scene") {
    why = ""
    split("2 2 84 2 166 2 2 40 150 40", s, " ")
    for (k = 1; k <= 10; k += 2)
      if (!near(at(sx + s[k], sy + s[k + 1]), SKY)) why = why " sky@" s[k] "," s[k + 1]
    split("2 100 40 100 84 100 130 100 166 100", g, " ")
    for (k = 1; k <= 10; k += 2)
      if (!near(at(sx + g[k], sy + g[k + 1]), GRASS)) why = why " grass@" g[k] "," g[k + 1]
    other = 0; left = -1
    for (x = 0; x < 169; ++x)
      for (y = 80; y <= 96; ++y) {
        p = at(sx + x, sy + y)
        if (!near(p, GRASS) && !near(p, SKY)) { ++other; if (left < 0) left = x }
      }
    if (other < 20) why = why " dog(" other " pixels)"
    print why == "" ? "ok " left : "missing:" why
    exit
  }
  if (mode == "gauges") {
    count = 0
    for (y = 0; y < 144 && sy + y < H; ++y)
      for (x = 176; x <= 249 && sx + x < W; ++x)
        if (near(at(sx + x, sy + y), MONEY)) ++count
    print count; exit
  }
  if (mode == "menu") {
    first = -1; last = -1
    for (x = 0; x < W; ++x) {
      hit = 0
      for (y = 0; y < sy; ++y) if (dark(at(x, y))) { hit = 1; break }
      if (hit) { if (first < 0) first = x; last = x }
      else if (first >= 0 && x - last > 6) break
    }
    if (first < 0) print "none"; else print int((first + last) / 2), int(sy / 2)
    exit
  }
  print "unknown mode " mode > "/dev/stderr"; exit 2
}
