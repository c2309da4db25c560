// Linked before the game's code in a browser. Before the game starts, once the data
// package is in the file system, the browser decodes every JPEG file in it with its own
// decoder, on its own threads, while the game's code is being made ready: faster than
// the game's decoder does it in WebAssembly (stb_image took about 80 ms for the first
// frame's eleven pictures), so the first frame comes sooner. The kit takes a picture's pixels when it loads a file of the same bytes
// (image/ofPictureDecoderWeb.cpp) and decodes anything else itself, as on the desktop.
// JPEG only: it has no transparency, so the canvas, which keeps its pixels
// premultiplied, hands them back exactly as decoded.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function decodeEarlyPictures() {
  if (typeof createImageBitmap !== 'function')
    return;
  var pictures = [];
  Module['ofEarlyPictures'] = pictures;

  function jpegFiles(folder) {
    return FS.readdir(folder).filter(function (name) {
      return name !== '.' && name !== '..' && !(folder === '/' && (name === 'dev' || name === 'proc'));
    }).reduce(function (found, name) {
      var path = (folder === '/' ? '' : folder) + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode))
        return found.concat(jpegFiles(path));
      return FS.isFile(mode) && /\.jpe?g$/i.test(name) ? found.concat([path]) : found;
    }, []);
  }

  // The frame headers before the first scan, with the limits of image/ofPictureDecoder.h:
  // a JPEG that declares a larger picture than the kit shows, or holds more scans, is
  // left to the kit, which refuses it before anything decodes it.
  var maxSide = 16384, maxPixels = 64 * 1024 * 1024, maxScans = 100;
  function scanCount(bytes) {
    var scans = 0;
    for (var at = bytes.indexOf(0xFF); at >= 0 && at + 1 < bytes.length; at = bytes.indexOf(0xFF, at + 1))
      if (bytes[at + 1] === 0xDA)
        scans++;
    return scans;
  }
  function declaresSaneSize(bytes) {
    var at = 2;
    while (at + 4 <= bytes.length) {
      var marker = bytes[at + 1];
      if (bytes[at] !== 0xFF || marker === 0xFF || marker === 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
        at += bytes[at] !== 0xFF || marker === 0xFF ? 1 : 2;
        continue;
      }
      if (marker === 0xD9 || marker === 0xDA)
        return true;
      var isFrame = marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC;
      if (isFrame && at + 9 <= bytes.length) {
        var height = (bytes[at + 5] << 8) | bytes[at + 6], width = (bytes[at + 7] << 8) | bytes[at + 8];
        if (width > maxSide || height > maxSide || width * height > maxPixels)
          return false;
      }
      at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
    }
    return true;
  }

  function decode(path) {
    var bytes = FS.readFile(path);
    if (!declaresSaneSize(bytes) || scanCount(bytes) > maxScans)
      return Promise.resolve();
    var options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
    return createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }), options).then(function (bitmap) {
      var canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      var rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      pictures.push({ bytes: bytes, width: canvas.width, height: canvas.height, rgba: rgba });
    }).catch(function () {});   // the kit's own decoder will say what is wrong with it
  }

  // The data package's own step before the start, which fills the file system, may come
  // after this one, so the files are looked for once all those steps have run.
  addRunDependency('ofEarlyPictures');
  Promise.resolve().then(function () {
    return Promise.all(jpegFiles('/').map(decode));
  }).catch(function () {}).then(function () {
    removeRunDependency('ofEarlyPictures');
  });
});
