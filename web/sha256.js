// SHA-256 (FIPS 180-4) for a page served over plain HTTP, where browsers offer none:
// page.js asks for this file only there, and checks every download with it.
'use strict';

window.collectionBaySha256 = (function () {
  // The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
  var K = [];
  for (var prime = 2; K.length < 64; prime++) {
    for (var d = 2; d * d <= prime && prime % d; d++);
    if (d * d > prime)
      K.push((Math.pow(prime, 1 / 3) % 1) * 4294967296 | 0);
  }

  function rotate(x, n) {
    return (x >>> n) | (x << (32 - n));
  }

  function hex(bytes) {
    return Array.prototype.map.call(bytes, function (byte) { return (byte < 16 ? '0' : '') + byte.toString(16); }).join('');
  }

  return function sha256(bytes) {
    var h = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];
    // The message, a 1 bit, zeros, and its length in bits: a whole number of 64-byte blocks.
    var padded = new Uint8Array(((bytes.length + 72) >> 6) << 6);
    padded.set(bytes);
    padded[bytes.length] = 0x80;
    var view = new DataView(padded.buffer);
    view.setUint32(padded.length - 8, Math.floor(bytes.length / 0x20000000));
    view.setUint32(padded.length - 4, bytes.length << 3);
    var w = new Int32Array(64);
    for (var block = 0; block < padded.length; block += 64) {
      for (var i = 0; i < 16; i++)
        w[i] = view.getInt32(block + 4 * i);
      for (i = 16; i < 64; i++) {
        var s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >>> 3);
        var s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >>> 10);
        w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
      }
      var a = h[0], b = h[1], c = h[2], d4 = h[3], e = h[4], f = h[5], g = h[6], h8 = h[7];
      for (i = 0; i < 64; i++) {
        var t1 = (h8 + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i]) | 0;
        var t2 = ((rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
        h8 = g; g = f; f = e; e = (d4 + t1) | 0; d4 = c; c = b; b = a; a = (t1 + t2) | 0;
      }
      h = [h[0] + a, h[1] + b, h[2] + c, h[3] + d4, h[4] + e, h[5] + f, h[6] + g, h[7] + h8].map(function (x) { return x | 0; });
    }
    var digest = new Uint8Array(32);
    var out = new DataView(digest.buffer);
    h.forEach(function (word, index) { out.setInt32(4 * index, word); });
    return hex(digest);
  };
})();
