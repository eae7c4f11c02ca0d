// The display window's sizes: a table of fixed window sizes so that the display's picture always
// fits its grid of character cells. A new size asked for (a border dragged, the small or large
// command) snaps to a table entry; maximising gives the large entry, never a maximised window.
'use strict';
const LcdSizes = (() => {
  const MAX_ENTRIES = 43;
  // The entries for a screen of screenW x screenH pixels and a frame that adds frameW x frameH to
  // the picture: from 320 x 240 growing by 32 x 24 an entry, while the window fits the screen (the
  // first entry is always taken). Slots 43 and 44 are the fixed 320 x 240 and 640 x 480 sizes.
  function build(screenW, screenH, frameW, frameH) {
    const entries = [];
    for (let i = 0; i < MAX_ENTRIES; i++) {
      const e = { w: 320 + 32 * i + frameW, h: 240 + 24 * i + frameH, fontH: 10 + i };
      if (i > 0 && (e.w > screenW || e.h > screenH)) break;
      entries.push(e);
    }
    const t = { entries, screenW, screenH, frameW, frameH };
    t.fixed320 = { w: 320 + frameW, h: 240 + frameH };
    t.fixed640 = { w: 640 + frameW, h: 480 + frameH };
    t.small = nearest(t, frameW + 320, frameH + 240);
    t.large = nearest(t, frameW + 640, frameH + 480);
    return t;
  }
  // The desktop style's table: the window of each font entry the controller gives ({fontH, cellW,
  // cellH}: 40 x 24 cells and the frame), while it fits the screen (the first entry is always
  // taken); small is the entry nearest half the screen, large the one nearest the whole screen.
  function buildDesktop(fontEntries, screenW, screenH, frameW, frameH) {
    const entries = [];
    for (const f of fontEntries) {
      const e = { w: 40 * f.cellW + frameW, h: 24 * f.cellH + frameH, fontH: f.fontH };
      if (entries.length && (e.w > screenW || e.h > screenH)) break;
      entries.push(e);
    }
    if (!entries.length) entries.push({ w: 640 + frameW, h: 480 + frameH, fontH: 0 });
    const t = { entries, screenW, screenH, frameW, frameH };
    t.fixed320 = { w: 320 + frameW, h: 240 + frameH };
    t.fixed640 = { w: 640 + frameW, h: 480 + frameH };
    t.small = nearest(t, screenW / 2, screenH / 2);
    t.large = nearest(t, screenW, screenH);
    return t;
  }
  // The first entry at least v on the key; past the end the last; otherwise the lower neighbour
  // when v is strictly closer to it (ties go to the higher entry); entry 0 stays 0.
  function byKey(t, v, key) {
    const es = t.entries;
    let i = es.findIndex((e) => e[key] >= v);
    if (i < 0) return es.length - 1;
    if (i > 0 && v - es[i - 1][key] < es[i][key] - v) i--;
    return i;
  }
  const byHeight = (t, h) => byKey(t, h, 'h');
  const byWidth = (t, w) => byKey(t, w, 'w');
  // From the entry by height, another entry of the same window height when its width is strictly
  // closer to w.
  function nearest(t, w, h) {
    let best = byHeight(t, h);
    t.entries.forEach((e, i) => {
      if (e.h === t.entries[best].h && Math.abs(e.w - w) < Math.abs(t.entries[best].w - w)) best = i;
    });
    return best;
  }
  // A border drag: the smaller of the entries by width and by height (only the one that applies
  // for an edge), reduced while the window would leave the screen on its free sides.
  function forDrag(t, w, h, edges, room) {
    let i;
    if (edges.horizontal && edges.vertical) i = Math.min(byWidth(t, w), byHeight(t, h));
    else if (edges.horizontal) i = byWidth(t, w);
    else i = byHeight(t, h);
    while (i > 0 && (t.entries[i].w > room.w || t.entries[i].h > room.h)) i--;
    return i;
  }
  return { build, buildDesktop, byHeight, byWidth, nearest, forDrag };
})();
if (typeof module !== 'undefined') module.exports = LcdSizes;
